// A box of text lines drawn straight from its line sources: the list box and the read-only result
// columns. The box holds what its sources hold (numbers, references into the search's table,
// free text) and writes a line's text only to draw, copy or export it, so millions of lines stay
// fast and small; only the rows in sight are ever drawn. A line wider than the box breaks at the
// box's edge and goes on below, as in a word-wrapping edit: no character is ever cut off.
#pragma once

#include "platform/box_lines.h"

#include <QAbstractScrollArea>
#include <memory>
#include <utility>
#include <vector>

namespace qimtara::ui {

class LineBoxAccessible;

class LineBoxView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Kind {
        ListBox, // one selected item; Enter and Esc go on to the window
        Memo, // read-only lines, a range of them selectable; takes Enter and Esc for itself
    };

    LineBoxView(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    void setRowHeight(int pixels); // the height of one visual line; 0: the font's line spacing
    int rowHeight() const;
    void setTextAlignment(Qt::Alignment alignment);

    qsizetype count() const { return m_lines.size(); }
    QString line(qsizetype index) const { return m_lines.lineText(index); }
    const BoxLines& lines() const { return m_lines; }
    QStringList lineList() const { return m_lines.toStringList(); }
    QString boxText() const { return m_lines.boxText(); }

    // Appended lines are drawn at the next event dispatch, in one batch (or at flushPending()).
    void appendLine(QStringView text);
    // Line index of source, held as a reference to it.
    void appendLineOf(const std::shared_ptr<const LineSource>& source, qsizetype index);
    // After this, the next appendLineOf allocates nothing (so it can't fail).
    void reserveOneMore() { m_lines.reserveOneMore(); }
    void setLines(BoxLines lines);
    void setLines(LineStore lines);
    void clear();
    void flushPending();
    qsizetype shownCount() const { return m_shown; }

    // The pieces row is drawn in, top to bottom: its whole text, or the text broken where it
    // reaches the box's edge. textWidth() is the room a piece has.
    QStringList visualLines(qsizetype row) const;
    int textWidth() const;

    // The selected item of a list box, -1 when there is none.
    qsizetype itemIndex() const { return m_current; }
    void setItemIndex(qsizetype index);
    bool isSelected(qsizetype row) const;
    QString selectedText() const; // the selected lines, one per line
    void selectAll();
    void copy() const;
    void scrollToStart();
    qsizetype topRow() const;
    // Where row is drawn in the viewport; empty when it is out of sight.
    QRect rowRect(qsizetype row) const;

signals:
    // A left double-click anywhere in the box; index is the row under the pointer, -1 below the rows.
    void itemDoubleClicked(qsizetype index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    friend class LineBoxAccessible;

    using Pieces = std::vector<std::pair<qsizetype, qsizetype>>; // start and length of each piece

    Pieces piecesOf(QStringView text) const;
    int rowLines(qsizetype row) const; // visual lines of row
    qsizetype rowAt(int y) const;
    int visibleRows() const;
    qsizetype lastTopRow() const; // the top row that shows the last rows whole
    void updateScrollRange();
    void moveCurrent(qsizetype row, bool extend);
    void ensureVisible(qsizetype row);
    int drawRow(QPainter& painter, qsizetype row, int top, QString& scratch) const; // its height
    void flushLater();
    void linesReplaced();
    void currentMoved();

    Kind m_kind;
    BoxLines m_lines;
    qsizetype m_shown = 0; // lines the scroll range and the drawing know about
    bool m_flushQueued = false;
    int m_fixedRowHeight = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qsizetype m_current = -1;
    qsizetype m_anchor = -1;
    LineBoxAccessible* m_accessible = nullptr; // made when a screen reader or a test asks for it
};

} // namespace qimtara::ui
