// The line box as a list for screen readers.
#include "ui/line_box_accessible.h"

#include "ui/line_box_view.h"

#include <QWidget>
#include <QWindow>
#include <limits>

namespace qimtara::ui {

LineBoxAccessible::LineBoxAccessible(LineBoxView* view)
    : QAccessibleWidget(view, QAccessible::List)
{
    view->m_accessible = this;
}

LineBoxAccessible::~LineBoxAccessible()
{
    // Made and dropped by Qt's accessibility cache, which deletes it with its box; the row items
    // it registered are dropped here.
    dropRows();
}

QAccessibleInterface* LineBoxAccessible::factory(const QString&, QObject* object)
{
    auto* view = qobject_cast<LineBoxView*>(object);
    // Only for the box itself: its viewport and scroll bars keep their own.
    return view && view == object ? new LineBoxAccessible(view) : nullptr;
}

LineBoxView* LineBoxAccessible::view() const { return static_cast<LineBoxView*>(widget()); }

int LineBoxAccessible::childCount() const
{
    // A list of rows counts in int.
    return int(std::min<qsizetype>(view()->shownCount(), std::numeric_limits<int>::max()));
}

QAccessibleInterface* LineBoxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    const auto known = m_rows.find(index);
    if (known != m_rows.end())
        return QAccessible::accessibleInterface(known->second);
    auto* row = new LineBoxRowAccessible(view(), index);
    m_rows.emplace(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int LineBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* row = dynamic_cast<const LineBoxRowAccessible*>(child);
    return row && row->isValid() && row->parent() == this ? int(row->row()) : -1;
}

QAccessibleInterface* LineBoxAccessible::childAt(int x, int y) const
{
    const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
    if (!view()->viewport()->rect().contains(local))
        return nullptr;
    for (qsizetype row = view()->topRow(); row < view()->shownCount(); ++row) {
        const QRect rect = view()->rowRect(row);
        if (rect.isNull())
            break;
        if (rect.contains(local))
            return child(int(row));
    }
    return nullptr;
}

QAccessibleInterface* LineBoxAccessible::focusChild() const
{
    return view()->hasFocus() && view()->itemIndex() >= 0 ? child(int(view()->itemIndex())) : nullptr;
}

QAccessible::State LineBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiSelectable = view()->kind() == LineBoxView::Kind::Memo;
    return state;
}

void LineBoxAccessible::rowsAppended(qsizetype, qsizetype)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(widget(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

void LineBoxAccessible::rowsReplaced()
{
    dropRows();
    rowsAppended(0, view()->count());
}

void LineBoxAccessible::currentMoved(qsizetype row)
{
    if (!QAccessible::isActive() || row < 0 || row >= childCount())
        return;
    QAccessibleEvent focus(child(int(row)), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
    QAccessibleEvent selection(child(int(row)), QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
}

void LineBoxAccessible::dropRows()
{
    for (const auto& [row, id] : m_rows)
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

LineBoxRowAccessible::LineBoxRowAccessible(LineBoxView* view, qsizetype row)
    : m_view(view)
    , m_row(row)
{
}

bool LineBoxRowAccessible::isValid() const { return m_view && m_row < m_view->shownCount(); }

QWindow* LineBoxRowAccessible::window() const { return m_view ? m_view->window()->windowHandle() : nullptr; }

QAccessibleInterface* LineBoxRowAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QString LineBoxRowAccessible::text(QAccessible::Text t) const
{
    if (!isValid() || t != QAccessible::Name)
        return {};
    return m_view->line(m_row);
}

QRect LineBoxRowAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect local = m_view->rowRect(m_row);
    if (local.isNull())
        return {};
    return QRect(m_view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State LineBoxRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    state.focusable = true;
    state.readOnly = true;
    state.selected = m_view->isSelected(m_row);
    state.focused = m_view->hasFocus() && m_view->itemIndex() == m_row;
    state.invisible = m_view->rowRect(m_row).isNull();
    state.offscreen = state.invisible;
    return state;
}

} // namespace qimtara::ui
