// The best K rows, kept in a heap ordered so that the row to drop next sits in front.
#include "hunt/top_list.h"

#include <algorithm>

namespace qimtara::hunt {

TopList::TopList(qsizetype capacity)
    : m_capacity(std::max<qsizetype>(capacity, 1))
{
}

bool TopList::admitsNoRunFrom(qint64 a, qint64 b, qint64 cLow) const
{
    if (!full())
        return true;
    const HuntRow& last = m_rows.front();
    return last.run == 0 && ranksBefore({a, b, cLow, 0, 0, false}, last);
}

bool TopList::offer(const HuntRow& row)
{
    if (!full()) {
        m_rows.push_back(row);
        std::push_heap(m_rows.begin(), m_rows.end(), ranksBefore);
        return true;
    }
    if (!ranksBefore(row, m_rows.front()))
        return false;
    std::pop_heap(m_rows.begin(), m_rows.end(), ranksBefore);
    m_rows.back() = row;
    std::push_heap(m_rows.begin(), m_rows.end(), ranksBefore);
    return true;
}

void TopList::merge(const TopList& other)
{
    for (const HuntRow& row : other.m_rows)
        offer(row);
}

std::vector<HuntRow> TopList::ranked() const
{
    std::vector<HuntRow> rows = m_rows;
    std::sort(rows.begin(), rows.end(), ranksBefore);
    return rows;
}

} // namespace qimtara::hunt
