// The spiral on screen: the picture scaled without smoothing, zoomed with the wheel about the
// pointer and moved by dragging; it reports the cell under the pointer.
#pragma once

#include <QImage>
#include <QPointF>
#include <QWidget>
#include <optional>

namespace qimtara::ui {

class SpiralView : public QWidget {
    Q_OBJECT
public:
    explicit SpiralView(QWidget* parent = nullptr);

    // Shows a new picture, fitted to the view.
    void setImage(const QImage& image);
    const QImage& image() const { return m_image; }
    double scale() const { return m_scale; } // screen pixels per cell
    // The cell (column, row) under a point of the view, if the point is on the picture.
    std::optional<QPoint> cellAt(const QPointF& point) const;
    void fitToView();
    void zoomBy(double factor, const QPointF& about);

signals:
    // The cell under the pointer, or (-1, -1) once it leaves the picture.
    void hoveredCell(QPoint cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
    double m_scale = 1;
    QPointF m_origin; // where the picture's top-left corner is in the view
    std::optional<QPointF> m_dragFrom;
};

} // namespace qimtara::ui
