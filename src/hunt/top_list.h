// The best K rows seen so far, and the shortest run a new row needs to have a chance of entering.
#pragma once

#include "hunt/hunt_row.h"

#include <algorithm>
#include <vector>

namespace qimtara::hunt {

class TopList {
public:
    explicit TopList(qsizetype capacity);

    qsizetype capacity() const { return m_capacity; }
    bool full() const { return qsizetype(m_rows.size()) >= m_capacity; }

    // A row whose run is shorter than this can't enter: 0 until the list is full, then the run
    // of the last row kept.
    qint64 threshold() const { return full() ? m_rows.front().run : 0; }

    // Whether some triple (a, b, c) with c >= cLow and a run of 0 could still enter.
    bool admitsNoRunFrom(qint64 a, qint64 b, qint64 cLow) const;

    // The row that ranks last among those kept; only when there is one.
    const HuntRow& last() const { return m_rows.front(); }
    // Room for this many rows at once (at most the capacity).
    void reserve(qsizetype rows) { m_rows.reserve(std::size_t(std::min(rows, m_capacity))); }

    // Keeps the row when it ranks among the best K; returns whether it was kept.
    bool offer(const HuntRow& row);
    void merge(const TopList& other);

    // Best first.
    std::vector<HuntRow> ranked() const;

private:
    qsizetype m_capacity;
    std::vector<HuntRow> m_rows; // a heap whose front is the row that ranks last
};

} // namespace qimtara::hunt
