// The best K rows of one process, shared by its workers, so that memory follows K and not the
// number of threads. Each worker gathers its rows in a small batch and hands them over together.
#pragma once

#include "hunt/top_list.h"

#include <atomic>
#include <mutex>

namespace qimtara::hunt {

struct HuntControl;

class BestRows {
public:
    // Reserves room for the top rows of a box of `triples` at once: raises std::bad_alloc at the
    // start, not midway, when they cannot be held.
    BestRows(qsizetype top, quint64 triples);

    // Keeps those of the rows that rank among the best K. full and last: whether K rows are held,
    // and the row that ranks last among them.
    void add(const std::vector<HuntRow>& rows, bool& full, HuntRow& last);
    // Whether some triple (a, b, c) with c >= cLow and a run of 0 could still enter.
    bool admitsNoRunFrom(qint64 a, qint64 b, qint64 cLow) const;
    TopList take();

private:
    mutable std::mutex m_mutex;
    TopList m_list;
};

// One worker's side of BestRows.
class RowBatch {
public:
    RowBatch(BestRows& best, HuntControl& control);

    // The shortest run that can still enter the best K of the whole hunt.
    qint64 threshold() const;
    // Whether the triple with this run can still rank among the best K, whatever its count of
    // distinct primes (at most the run): checked before that count is made.
    bool mayEnter(qint64 a, qint64 b, qint64 c, qint64 run) const;
    bool admitsNoRunFrom(qint64 a, qint64 b, qint64 cLow) const { return m_best.admitsNoRunFrom(a, b, cLow); }

    void offer(const HuntRow& row)
    {
        m_rows.push_back(row);
        if (m_rows.size() >= kBatch)
            flush();
    }
    // Hands the rows over and raises the hunt's threshold to what the best K now hold.
    void flush();

private:
    static constexpr std::size_t kBatch = 256;

    BestRows& m_best;
    HuntControl& m_control;
    std::vector<HuntRow> m_rows;
    bool m_full = false; // as BestRows was at the last flush
    HuntRow m_last; // its last row then
};

} // namespace qimtara::hunt
