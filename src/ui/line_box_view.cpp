// The line box view.
#include "ui/line_box_view.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace qimtara::ui {

LineBoxView::LineBoxView(Kind kind, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_kind(kind)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A memo always shows its scroll bar; a list box only when its items overflow.
    setVerticalScrollBarPolicy(kind == Kind::Memo ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(1);
}

void LineBoxView::setRowHeight(int pixels)
{
    m_fixedRowHeight = pixels;
    updateScrollRange();
    viewport()->update();
}

int LineBoxView::rowHeight() const
{
    return m_fixedRowHeight > 0 ? m_fixedRowHeight : std::max(1, fontMetrics().lineSpacing());
}

void LineBoxView::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    viewport()->update();
}

void LineBoxView::appendLine(QStringView line)
{
    m_lines.append(line);
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &LineBoxView::flushPending, Qt::QueuedConnection);
    }
}

void LineBoxView::appendLines(const LineStore& lines)
{
    for (qsizetype index = 0; index < lines.size(); ++index)
        appendLine(lines.at(index));
}

void LineBoxView::setLines(LineStore lines)
{
    m_lines = std::move(lines);
    m_current = m_anchor = -1;
    m_shown = 0;
    verticalScrollBar()->setValue(0);
    flushPending();
    viewport()->update();
}

void LineBoxView::clear() { setLines({}); }

void LineBoxView::flushPending()
{
    m_flushQueued = false;
    if (m_shown == m_lines.size())
        return;
    const qsizetype before = m_shown;
    m_shown = m_lines.size();
    updateScrollRange();
    // Lines added below the visible rows change nothing on screen but the scroll bar.
    if (before < topRow() + visibleRows() + 1)
        viewport()->update();
}

void LineBoxView::setItemIndex(qsizetype index)
{
    m_current = m_anchor = (index >= 0 && index < count()) ? index : -1;
    if (m_current >= 0)
        ensureVisible(m_current);
    viewport()->update();
}

QString LineBoxView::selectedText() const
{
    if (m_current < 0)
        return {};
    const qsizetype first = std::min(m_anchor, m_current);
    const qsizetype last = std::max(m_anchor, m_current);
    QString text;
    for (qsizetype row = first; row <= last && row < count(); ++row) {
        if (row > first)
            text += u'\n';
        text += line(row);
    }
    return text;
}

void LineBoxView::selectAll()
{
    if (count() == 0)
        return;
    m_anchor = 0;
    m_current = count() - 1;
    viewport()->update();
}

void LineBoxView::copy() const
{
    if (m_current >= 0)
        QApplication::clipboard()->setText(selectedText());
}

void LineBoxView::scrollToStart() { verticalScrollBar()->setValue(0); }

qsizetype LineBoxView::topRow() const { return verticalScrollBar()->value(); }

int LineBoxView::visibleRows() const { return std::max(1, viewport()->height() / rowHeight()); }

qsizetype LineBoxView::rowAt(int y) const
{
    const qsizetype row = topRow() + y / rowHeight();
    return (y >= 0 && row < m_shown) ? row : -1;
}

void LineBoxView::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int rows = visibleRows();
    // A scroll bar counts in int; beyond two thousand million lines the last ones can't be reached.
    bar->setRange(0, int(std::clamp<qsizetype>(m_shown - rows, 0, std::numeric_limits<int>::max())));
    bar->setPageStep(rows);
}

void LineBoxView::ensureVisible(qsizetype row)
{
    flushPending();
    const qsizetype top = topRow();
    if (row < top)
        verticalScrollBar()->setValue(int(row));
    else if (row >= top + visibleRows())
        verticalScrollBar()->setValue(int(row - visibleRows() + 1));
}

void LineBoxView::moveCurrent(qsizetype row, bool extend)
{
    if (count() == 0)
        return;
    m_current = std::clamp<qsizetype>(row, 0, count() - 1);
    if (!extend || m_kind == Kind::ListBox || m_anchor < 0)
        m_anchor = m_current;
    ensureVisible(m_current);
    viewport()->update();
}

void LineBoxView::drawRow(QPainter& painter, qsizetype row, int top) const
{
    const QRect rect(0, top, viewport()->width(), rowHeight());
    const bool selected
        = m_current >= 0 && row >= std::min(m_anchor, m_current) && row <= std::max(m_anchor, m_current);
    if (selected)
        painter.fillRect(rect, palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QStringView text = line(row);
    painter.drawText(rect.adjusted(2, 0, -2, 0), int(m_alignment),
                     QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), text.size()));
    if (selected && row == m_current && hasFocus() && m_kind == Kind::ListBox) {
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
}

void LineBoxView::paintEvent(QPaintEvent*)
{
    flushPending();
    QPainter painter(viewport());
    painter.setLayoutDirection(layoutDirection());
    const qsizetype first = topRow();
    const qsizetype last = std::min(m_shown, first + visibleRows() + 1);
    for (qsizetype row = first; row < last; ++row)
        drawRow(painter, row, int(row - first) * rowHeight());
}

void LineBoxView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRange();
}

void LineBoxView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateScrollRange();
}

void LineBoxView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const qsizetype row = rowAt(event->position().toPoint().y());
        if (row >= 0)
            moveCurrent(row, event->modifiers() & Qt::ShiftModifier);
    }
    QAbstractScrollArea::mousePressEvent(event);
}

void LineBoxView::mouseMoveEvent(QMouseEvent* event)
{
    if ((event->buttons() & Qt::LeftButton) && m_kind == Kind::Memo) {
        const int y = std::clamp(event->position().toPoint().y(), 0, viewport()->height() - 1);
        const qsizetype row = rowAt(y);
        if (row >= 0)
            moveCurrent(row, true);
    }
}

void LineBoxView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const qsizetype row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        moveCurrent(row, false);
    // Below the items too: the list box's double-click then finds no item or the one selected.
    emit itemDoubleClicked(row);
}

void LineBoxView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll) && m_kind == Kind::Memo) {
        selectAll();
        return;
    }
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const qsizetype current = std::max<qsizetype>(m_current, 0);
    switch (event->key()) {
    case Qt::Key_Up:
        moveCurrent(m_current < 0 ? 0 : current - 1, extend);
        return;
    case Qt::Key_Down:
        moveCurrent(m_current < 0 ? 0 : current + 1, extend);
        return;
    case Qt::Key_PageUp:
        moveCurrent(current - visibleRows(), extend);
        return;
    case Qt::Key_PageDown:
        moveCurrent(current + visibleRows(), extend);
        return;
    case Qt::Key_Home:
        moveCurrent(0, extend);
        return;
    case Qt::Key_End:
        moveCurrent(count() - 1, extend);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // A memo keeps both keys; a list box lets them reach the window's keyboard rules.
        event->setAccepted(m_kind == Kind::Memo);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void LineBoxView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* copyAction = menu.addAction(QStringLiteral("نسخ"), this, &LineBoxView::copy);
    copyAction->setShortcut(QKeySequence::Copy);
    copyAction->setEnabled(m_current >= 0);
    if (m_kind == Kind::Memo) {
        QAction* all = menu.addAction(QStringLiteral("تحديد الكل"), this, &LineBoxView::selectAll);
        all->setShortcut(QKeySequence::SelectAll);
        all->setEnabled(count() > 0);
    }
    menu.exec(event->globalPos());
}

void LineBoxView::scrollContentsBy(int, int) { viewport()->update(); }

} // namespace qimtara::ui
