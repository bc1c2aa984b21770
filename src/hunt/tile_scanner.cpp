// The pruning never changes the result: a c is skipped only when its run is provably shorter than
// the runs the best K already hold, and a prime divisor q of f(z) proves that unless f(z) is ±q.
#include "hunt/tile_scanner.h"

#include "hunt/hunt_primality.h"
#include "hunt/wide_int.h"

#include <algorithm>

namespace qimtara::hunt {

TileScanner::TileScanner(const HuntPlan& plan)
    : m_plan(plan)
    , m_primes(PrimeTable::instance())
    , m_roots(RootTables::instance())
{
}

const CSegment& TileScanner::segment(const Tile& tile)
{
    if (m_segment.number() != tile.segment)
        m_segment = CSegment(tile.segment, tile.cLow, tile.cHigh, m_plan.box().absolute, m_primes);
    return m_segment;
}

void TileScanner::scanEveryC(const Tile& tile, TopList& top)
{
    for (qint64 c = tile.cLow;; ++c) {
        top.offer(evaluateTriple({tile.a, tile.b, c}, m_plan.box().absolute, m_primes));
        if (c == tile.cHigh)
            break;
    }
}

bool TileScanner::mayReach(const Quadratic& f, const PrimeC& candidate, const Roots& roots,
                           qint64 threshold) const
{
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index) {
        const quint8 root = roots[index][candidate.residues[index]];
        if (root == kNoRoot || root >= threshold)
            continue;
        const Int128 value = (Int128(f.a) * root + f.b) * root + f.c;
        const Int128 q = kFilterPrimes[index];
        if (value == q || (m_plan.box().absolute && value == -q))
            continue; // f(root) is the prime q itself: the run may go on
        return false;
    }
    return true;
}

void TileScanner::scan(const Tile& tile, TopList& top, qint64 outsideThreshold)
{
    if (tile.a == 0 && tile.b == 0)
        return; // constants, not quadratics: left out of the ranking
    qint64 threshold = std::max(top.threshold(), outsideThreshold);
    if (threshold == 0) {
        scanEveryC(tile, top);
        return;
    }
    Roots roots;
    for (int index = 0; index < kFilterPrimeCount; ++index) {
        const quint8 q = kFilterPrimes[std::size_t(index)];
        roots[std::size_t(index)] = m_roots.firstRoots(index, residue(tile.a, q), residue(tile.b, q));
    }
    const bool absolute = m_plan.box().absolute;
    for (const PrimeC& candidate : segment(tile).primeCs()) {
        const Quadratic f{tile.a, tile.b, candidate.c};
        if (!mayReach(f, candidate, roots, threshold))
            continue;
        const RunLength length = runOf(f, absolute, m_primes, 1); // f(0) = c is prime
        if (length.run < threshold)
            continue;
        top.offer({f.a, f.b, f.c, length.run, distinctOf(f, length.run, absolute), length.overflow});
        threshold = std::max(top.threshold(), outsideThreshold);
    }
}

} // namespace qimtara::hunt
