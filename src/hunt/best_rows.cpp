// A lock taken once per batch (or per tile) keeps the workers out of each other's way: most
// triples never reach the threshold and never come here.
#include "hunt/best_rows.h"

#include "hunt/hunt_engine.h"

#include <algorithm>

namespace qimtara::hunt {

BestRows::BestRows(qsizetype top, quint64 triples)
    : m_list(top)
{
    m_list.reserve(qsizetype(std::min<quint64>(quint64(top), triples)));
}

void BestRows::add(const std::vector<HuntRow>& rows, bool& full, HuntRow& last)
{
    const std::lock_guard lock(m_mutex);
    for (const HuntRow& row : rows)
        m_list.offer(row);
    full = m_list.full();
    if (full)
        last = m_list.last();
}

bool BestRows::admitsNoRunFrom(qint64 a, qint64 b, qint64 cLow) const
{
    const std::lock_guard lock(m_mutex);
    return m_list.admitsNoRunFrom(a, b, cLow);
}

TopList BestRows::take()
{
    const std::lock_guard lock(m_mutex);
    return std::move(m_list);
}

RowBatch::RowBatch(BestRows& best, HuntControl& control)
    : m_best(best)
    , m_control(control)
{
    m_rows.reserve(kBatch);
}

qint64 RowBatch::threshold() const { return m_control.threshold.load(std::memory_order_relaxed); }

bool RowBatch::mayEnter(qint64 a, qint64 b, qint64 c, qint64 run) const
{
    if (run < threshold())
        return false;
    return !m_full || run != m_last.run || ranksBefore({a, b, c, run, run, false}, m_last);
}

void RowBatch::flush()
{
    if (m_rows.empty())
        return;
    m_best.add(m_rows, m_full, m_last);
    m_rows.clear();
    if (m_full)
        m_control.raiseThreshold(m_last.run);
}

} // namespace qimtara::hunt
