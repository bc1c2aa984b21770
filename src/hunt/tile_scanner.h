// Scans one tile (one a, one b, one segment of c) into a worker's best K, skipping every c that
// provably cannot reach the run the best K already hold.
#pragma once

#include "hunt/best_rows.h"

#include "hunt/c_segment.h"
#include "hunt/hunt_plan.h"
#include "hunt/quadratic_run.h"
#include <utility>

namespace qimtara::hunt {

class TileScanner {
public:
    explicit TileScanner(const HuntPlan& plan);

    // Offers the tile's rows that may rank among the best K to rows; those with a run shorter
    // than its threshold are skipped, most without following their run.
    void scan(const Tile& tile, RowBatch& rows);
    // The values whose primality was tested since the last call.
    quint64 takeValuesTested() { return std::exchange(m_tested, 0); }

private:
    using Roots = std::array<const quint8*, kFilterPrimes.size()>;

    // While a triple with no run can still enter the best K, every c counts, prime or not.
    void scanEveryC(const Tile& tile, RowBatch& rows);
    const CSegment& segment(const Tile& tile);
    // False when some filter prime q beyond the wheel's divides f(z) for a z below threshold and
    // f(z) is not ±q.
    bool mayReach(const Quadratic& f, const PrimeC& candidate, const Roots& roots, qint64 threshold) const;
    // The exact run of one candidate that passed the wheel, into rows when it may enter.
    void visit(const Tile& tile, const PrimeC& candidate, const Roots& roots, RowBatch& rows,
               qint64& threshold);
    // The row of f once its run is known, when it may still enter.
    void offer(const Quadratic& f, const RunLength& length, RowBatch& rows);
    // The candidates that the wheel rules out only because some f(z) is ±q for q in 2, 3, 5, 7.
    void collectExceptions(const Tile& tile, const CSegment& segment, qint64 threshold,
                           const std::array<quint64, kWheelPrimeCount>& open);

    const HuntPlan& m_plan;
    const PrimeTable& m_primes;
    const RootTables& m_roots;
    CSegment m_segment; // the segment of the last tile: consecutive tiles share it
    std::vector<const PrimeC*> m_exceptions;
    quint64 m_tested = 0;
};

} // namespace qimtara::hunt
