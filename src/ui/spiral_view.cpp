// The spiral view: a single drawImage with a scale, so even the largest picture pans smoothly.
#include "ui/spiral_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qimtara::ui {

SpiralView::SpiralView(QWidget* parent)
    : QWidget(parent)
{
    setMouseTracking(true);
    setMinimumSize(200, 200);
    setCursor(Qt::CrossCursor);
    // Screen geometry reads left to right whatever the window's direction.
    setLayoutDirection(Qt::LeftToRight);
}

void SpiralView::setImage(const QImage& image)
{
    m_image = image;
    fitToView();
}

void SpiralView::fitToView()
{
    if (m_image.isNull())
        return;
    const double side = std::max(1, std::min(width(), height()));
    m_scale = side / m_image.width();
    m_origin
        = QPointF((width() - m_image.width() * m_scale) / 2, (height() - m_image.height() * m_scale) / 2);
    update();
}

void SpiralView::zoomBy(double factor, const QPointF& about)
{
    if (m_image.isNull())
        return;
    // From a cell spread over a quarter of the view down to a whole picture in 50 pixels.
    const double least = 50.0 / m_image.width(), most = std::max(width(), height()) / 4.0;
    const double scale = std::clamp(m_scale * factor, least, std::max(least, most));
    m_origin = about - (about - m_origin) * (scale / m_scale);
    m_scale = scale;
    update();
}

std::optional<QPoint> SpiralView::cellAt(const QPointF& point) const
{
    if (m_image.isNull())
        return std::nullopt;
    const QPointF cell = (point - m_origin) / m_scale;
    const int column = int(std::floor(cell.x())), row = int(std::floor(cell.y()));
    if (column < 0 || row < 0 || column >= m_image.width() || row >= m_image.height())
        return std::nullopt;
    return QPoint(column, row);
}

void SpiralView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xe8, 0xe8, 0xe8));
    if (m_image.isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QRectF(m_origin, QSizeF(m_image.size()) * m_scale), m_image);
}

void SpiralView::wheelEvent(QWheelEvent* event)
{
    const double steps = event->angleDelta().y() / 120.0;
    zoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void SpiralView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void SpiralView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragFrom) {
        m_origin += event->position() - *m_dragFrom;
        m_dragFrom = event->position();
        update();
    }
    emit hoveredCell(cellAt(event->position()).value_or(QPoint(-1, -1)));
}

void SpiralView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom.reset();
        setCursor(Qt::CrossCursor);
    }
}

void SpiralView::leaveEvent(QEvent*) { emit hoveredCell(QPoint(-1, -1)); }

void SpiralView::resizeEvent(QResizeEvent*) { fitToView(); }

} // namespace qimtara::ui
