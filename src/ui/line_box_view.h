// A box of text lines drawn straight from a LineStore: the list box and the read-only result
// columns. Appending costs no layout work, so millions of lines stay fast and small; only the
// rows in sight are ever drawn.
#pragma once

#include "platform/line_store.h"

#include <QAbstractScrollArea>

namespace qimtara::ui {

class LineBoxView : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum class Kind {
        ListBox, // one selected item; Enter and Esc go on to the window
        Memo, // read-only lines, a range of them selectable; takes Enter and Esc for itself
    };

    LineBoxView(Kind kind, QWidget* parent);

    Kind kind() const { return m_kind; }
    void setRowHeight(int pixels); // 0: the font's line spacing
    int rowHeight() const;
    void setTextAlignment(Qt::Alignment alignment);

    qsizetype count() const { return m_lines.size(); }
    QStringView line(qsizetype index) const { return m_lines.at(index); }
    const LineStore& lines() const { return m_lines; }
    QStringList lineList() const { return m_lines.toStringList(); }
    QString boxText() const { return m_lines.boxText(); }

    // Appended lines are drawn at the next event dispatch, in one batch (or at flushPending()).
    void appendLine(QStringView line);
    void appendLines(const LineStore& lines);
    void setLines(LineStore lines);
    void clear();
    void flushPending();
    qsizetype shownCount() const { return m_shown; }

    // The selected item of a list box, -1 when there is none.
    qsizetype itemIndex() const { return m_current; }
    void setItemIndex(qsizetype index);
    QString selectedText() const; // the selected lines, one per line
    void selectAll();
    void copy() const;
    void scrollToStart();
    qsizetype topRow() const;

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
    qsizetype rowAt(int y) const;
    int visibleRows() const;
    void updateScrollRange();
    void moveCurrent(qsizetype row, bool extend);
    void ensureVisible(qsizetype row);
    void drawRow(QPainter& painter, qsizetype row, int top) const;

    Kind m_kind;
    LineStore m_lines;
    qsizetype m_shown = 0; // lines the scroll range and the drawing know about
    bool m_flushQueued = false;
    int m_fixedRowHeight = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qsizetype m_current = -1;
    qsizetype m_anchor = -1;
};

} // namespace qimtara::ui
