// The line box view.
#include "ui/line_box_view.h"

#include "ui/line_box_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>
#include <algorithm>

namespace qimtara::ui {
namespace {

constexpr int kTextMargin = 2; // on each side of a row's text

// A view of the text that a QString can wrap without copying, for Qt's text measuring.
QString rawString(QStringView text)
{
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), text.size());
}

} // namespace

LineBoxView::LineBoxView(Kind kind, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_kind(kind)
{
    [[maybe_unused]] static const bool readable
        = (QAccessible::installFactory(&LineBoxAccessible::factory), true);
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

void LineBoxView::appendLine(QStringView text)
{
    m_lines.appendText(text);
    flushLater();
}

void LineBoxView::appendLineOf(const std::shared_ptr<const LineSource>& source, qsizetype index)
{
    m_lines.appendLineOf(source, index);
    flushLater();
}

void LineBoxView::flushLater()
{
    if (!m_flushQueued) {
        m_flushQueued = true;
        QMetaObject::invokeMethod(this, &LineBoxView::flushPending, Qt::QueuedConnection);
    }
}

void LineBoxView::setLines(BoxLines lines)
{
    m_lines = std::move(lines);
    m_current = m_anchor = -1;
    m_shown = 0;
    linesReplaced();
    verticalScrollBar()->setValue(0);
    flushPending();
    viewport()->update();
}

void LineBoxView::setLines(LineStore lines)
{
    BoxLines box;
    const qsizetype count = lines.size();
    box.appendLinesOf(std::make_shared<LineStore>(std::move(lines)), 0, count);
    setLines(std::move(box));
}

void LineBoxView::clear() { setLines(BoxLines()); }

void LineBoxView::flushPending()
{
    m_flushQueued = false;
    if (m_shown == m_lines.size())
        return;
    const qsizetype before = m_shown;
    m_shown = m_lines.size();
    updateScrollRange();
    if (m_accessible)
        m_accessible->rowsAppended(before, m_shown);
    // Lines added below the visible rows change nothing on screen but the scroll bar.
    if (before < topRow() + visibleRows() + 1)
        viewport()->update();
}

void LineBoxView::linesReplaced()
{
    if (m_accessible)
        m_accessible->rowsReplaced();
}

int LineBoxView::textWidth() const { return std::max(1, viewport()->width() - 2 * kTextMargin); }

LineBoxView::Pieces LineBoxView::piecesOf(QStringView text) const
{
    const int width = textWidth();
    const QString string = rawString(text);
    if (fontMetrics().horizontalAdvance(string) <= width)
        return {{0, text.size()}};
    // As a word-wrapping edit breaks a line: after a blank where there is one, else anywhere.
    QTextLayout layout(string, font());
    QTextOption option(m_alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(layoutDirection());
    layout.setTextOption(option);
    Pieces pieces;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        pieces.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return pieces;
}

QStringList LineBoxView::visualLines(qsizetype row) const
{
    QString scratch;
    const QStringView text = m_lines.line(row, scratch);
    QStringList lines;
    for (const auto& [start, length] : piecesOf(text))
        lines << text.mid(start, length).toString();
    return lines;
}

int LineBoxView::rowLines(qsizetype row) const
{
    QString scratch;
    return int(piecesOf(m_lines.line(row, scratch)).size());
}

void LineBoxView::setItemIndex(qsizetype index)
{
    m_current = m_anchor = (index >= 0 && index < count()) ? index : -1;
    if (m_current >= 0)
        ensureVisible(m_current);
    currentMoved();
    viewport()->update();
}

bool LineBoxView::isSelected(qsizetype row) const
{
    return m_current >= 0 && row >= std::min(m_anchor, m_current) && row <= std::max(m_anchor, m_current);
}

QString LineBoxView::selectedText() const
{
    if (m_current < 0)
        return {};
    const qsizetype first = std::min(m_anchor, m_current);
    const qsizetype last = std::max(m_anchor, m_current);
    QString text;
    QString scratch;
    for (qsizetype row = first; row <= last && row < count(); ++row) {
        if (row > first)
            text += u'\n';
        text += m_lines.line(row, scratch);
    }
    return text;
}

void LineBoxView::selectAll()
{
    if (count() == 0)
        return;
    m_anchor = 0;
    m_current = count() - 1;
    currentMoved();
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

QRect LineBoxView::rowRect(qsizetype row) const
{
    int top = 0;
    for (qsizetype at = topRow(); at < m_shown && top < viewport()->height(); ++at) {
        const int height = rowLines(at) * rowHeight();
        if (at == row)
            return QRect(0, top, viewport()->width(), height);
        top += height;
    }
    return {};
}

qsizetype LineBoxView::rowAt(int y) const
{
    if (y < 0)
        return -1;
    int top = 0;
    for (qsizetype row = topRow(); row < m_shown && top < viewport()->height(); ++row) {
        top += rowLines(row) * rowHeight();
        if (y < top)
            return row;
    }
    return -1;
}

qsizetype LineBoxView::lastTopRow() const
{
    // Rows are as high as their text needs, so the last page is measured from the end.
    const int room = viewport()->height();
    int used = 0;
    qsizetype top = m_shown;
    while (top > 0) {
        used += rowLines(top - 1) * rowHeight();
        if (used > room)
            break;
        --top;
    }
    return std::min(top, m_shown - 1);
}

void LineBoxView::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    // A scroll bar counts in int; beyond two thousand million lines the last ones can't be reached.
    const qsizetype last = m_shown == 0 ? 0 : lastTopRow();
    bar->setRange(0, int(std::clamp<qsizetype>(last, 0, std::numeric_limits<int>::max())));
    bar->setPageStep(visibleRows());
}

void LineBoxView::ensureVisible(qsizetype row)
{
    flushPending();
    if (row < topRow()) {
        verticalScrollBar()->setValue(int(row));
        return;
    }
    // The highest top from which row shows whole.
    const int room = viewport()->height();
    int used = rowLines(row) * rowHeight();
    qsizetype top = row;
    while (top > topRow()) {
        const int above = rowLines(top - 1) * rowHeight();
        if (used + above > room)
            break;
        used += above;
        --top;
    }
    if (top > topRow())
        verticalScrollBar()->setValue(int(top));
}

void LineBoxView::moveCurrent(qsizetype row, bool extend)
{
    if (count() == 0)
        return;
    m_current = std::clamp<qsizetype>(row, 0, count() - 1);
    if (!extend || m_kind == Kind::ListBox || m_anchor < 0)
        m_anchor = m_current;
    ensureVisible(m_current);
    currentMoved();
    viewport()->update();
}

void LineBoxView::currentMoved()
{
    if (m_accessible && hasFocus())
        m_accessible->currentMoved(m_current);
}

int LineBoxView::drawRow(QPainter& painter, qsizetype row, int top, QString& scratch) const
{
    const QStringView text = m_lines.line(row, scratch);
    const Pieces pieces = piecesOf(text);
    const int lineHeight = rowHeight();
    const QRect rect(0, top, viewport()->width(), lineHeight * int(pieces.size()));
    const bool selected = isSelected(row);
    if (selected)
        painter.fillRect(rect, palette().brush(QPalette::Highlight));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect pieceRect(kTextMargin, top, rect.width() - 2 * kTextMargin, lineHeight);
    for (const auto& [start, length] : pieces) {
        painter.drawText(pieceRect, int(m_alignment), rawString(text.mid(start, length)));
        pieceRect.translate(0, lineHeight);
    }
    if (selected && row == m_current && hasFocus() && m_kind == Kind::ListBox) {
        painter.setPen(QPen(palette().color(QPalette::HighlightedText), 1, Qt::DotLine));
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }
    return rect.height();
}

void LineBoxView::paintEvent(QPaintEvent*)
{
    flushPending();
    QPainter painter(viewport());
    painter.setLayoutDirection(layoutDirection());
    QString scratch;
    int top = 0;
    for (qsizetype row = topRow(); row < m_shown && top < viewport()->height(); ++row)
        top += drawRow(painter, row, top, scratch);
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
