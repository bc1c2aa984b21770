// What screen readers see of a line box: a list whose items are its rows, each with its text,
// as Qt's own item views show themselves. Row items are made when asked for and dropped when
// the box's lines are replaced.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

namespace qimtara::ui {

class LineBoxView;

class LineBoxAccessible : public QAccessibleWidget {
public:
    explicit LineBoxAccessible(LineBoxView* view);
    ~LineBoxAccessible() override;

    // Qt's accessibility factory for LineBoxView; installed by the first box made.
    static QAccessibleInterface* factory(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessible::State state() const override;

    // What the box tells its reader.
    void rowsAppended(qsizetype from, qsizetype to);
    void rowsReplaced();
    void currentMoved(qsizetype row);

private:
    LineBoxView* view() const;
    void dropRows();

    mutable std::unordered_map<qsizetype, QAccessible::Id> m_rows;
};

// One row of a line box.
class LineBoxRowAccessible : public QAccessibleInterface {
public:
    LineBoxRowAccessible(LineBoxView* view, qsizetype row);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override;

    qsizetype row() const { return m_row; }

private:
    QPointer<LineBoxView> m_view;
    qsizetype m_row;
};

} // namespace qimtara::ui
