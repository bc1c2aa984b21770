// Scans one tile (one a, one b, one segment of c) into a worker's best K, skipping every c that
// provably cannot reach the run the best K already hold.
#pragma once

#include "hunt/c_segment.h"
#include "hunt/hunt_plan.h"
#include "hunt/quadratic_run.h"
#include "hunt/top_list.h"

namespace qimtara::hunt {

class TileScanner {
public:
    explicit TileScanner(const HuntPlan& plan);

    // outsideThreshold: a run the best K of the whole hunt are known to reach already (another
    // worker's threshold); rows with a shorter run are skipped.
    void scan(const Tile& tile, TopList& top, qint64 outsideThreshold);

private:
    using Roots = std::array<const quint8*, kFilterPrimes.size()>;

    // Until the best K are full, every triple counts, prime c or not.
    void scanEveryC(const Tile& tile, TopList& top);
    const CSegment& segment(const Tile& tile);
    // False when some small prime q divides f(z) for a z below threshold and f(z) is not ±q.
    bool mayReach(const Quadratic& f, const PrimeC& candidate, const Roots& roots, qint64 threshold) const;

    const HuntPlan& m_plan;
    const PrimeTable& m_primes;
    const RootTables& m_roots;
    CSegment m_segment; // the segment of the last tile: consecutive tiles share it
};

} // namespace qimtara::hunt
