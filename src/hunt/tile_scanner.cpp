// The pruning never changes the result: a c is skipped only when its run is provably shorter than
// the runs the best K already hold, and a prime divisor q of f(z) proves that unless f(z) is ±q.
#include "hunt/tile_scanner.h"

#include "hunt/hunt_box.h"
#include "hunt/hunt_primality.h"

#include <algorithm>

namespace qimtara::hunt {
namespace {

// The threshold from which a candidate's residues are checked before its run is followed.
constexpr qint64 kProveShortFrom = 16;

} // namespace

TileScanner::TileScanner(const HuntPlan& plan)
    : m_plan(plan)
    , m_primes(PrimeTable::instance())
    , m_roots(RootTables::instance())
{
}

const CSegment& TileScanner::segment(const Tile& tile)
{
    if (m_segment.number() != tile.segment) {
        m_segment = CSegment(tile.segment, tile.cLow, tile.cHigh, m_plan.box().absolute, m_primes);
        m_tested += m_segment.valuesTested();
    }
    return m_segment;
}

void TileScanner::offer(const Quadratic& f, const RunLength& length, RowBatch& rows)
{
    m_tested += quint64(length.tested);
    if (rows.mayEnter(f.a, f.b, f.c, length.run))
        rows.offer(
            {f.a, f.b, f.c, length.run, distinctOf(f, length.run, m_plan.box().absolute), length.overflow});
}

void TileScanner::scanEveryC(const Tile& tile, RowBatch& rows)
{
    for (qint64 c = tile.cLow;; ++c) {
        const Quadratic f{tile.a, tile.b, c};
        offer(f, runOf(f, m_plan.box().absolute, m_primes), rows);
        if (c == tile.cHigh)
            break;
    }
}

bool TileScanner::mayReach(const Quadratic& f, const PrimeC& candidate, const Roots& roots,
                           qint64 threshold) const
{
    // 2, 3, 5 and 7 were seen to by the wheel.
    for (std::size_t index = kWheelPrimeCount; index < kFilterPrimes.size(); ++index) {
        const quint8 root = roots[index][candidate.residues[index]];
        if (root == kNoRoot || root >= threshold)
            continue;
        const Int128 value = f.at(root);
        const Int128 q = kFilterPrimes[index];
        if (value == q || (m_plan.box().absolute && value == -q))
            continue; // f(root) is the prime q itself: the run may go on
        return false;
    }
    return true;
}

void TileScanner::visit(const Tile& tile, const PrimeC& candidate, const Roots& roots, RowBatch& rows,
                        qint64& threshold)
{
    const Quadratic f{tile.a, tile.b, candidate.c};
    // Most runs end within a few steps, so following the run is cheaper than proving it short
    // until the threshold is long.
    if (threshold > kProveShortFrom && !mayReach(f, candidate, roots, threshold))
        return;
    const RunLength length = runOf(f, m_plan.box().absolute, m_primes, 1); // f(0) = c is prime
    if (length.run < threshold) {
        m_tested += quint64(length.tested);
        return;
    }
    offer(f, length, rows);
    threshold = std::max(threshold, rows.threshold());
}

namespace {

bool openOnWheel(const PrimeC& candidate, const std::array<quint64, kWheelPrimeCount>& open)
{
    for (std::size_t index = 0; index < open.size(); ++index) {
        if (!((open[index] >> candidate.residues[index]) & 1u))
            return false;
    }
    return true;
}

// The residues r < q whose bit is set.
int residuesOf(quint64 bits, std::array<int, 8>& residues)
{
    int count = 0;
    for (int r = 0; bits; ++r, bits >>= 1) {
        if (bits & 1u)
            residues[std::size_t(count++)] = r;
    }
    return count;
}

} // namespace

void TileScanner::collectExceptions(const Tile& tile, const CSegment& segment, qint64 threshold,
                                    const std::array<quint64, kWheelPrimeCount>& open)
{
    m_exceptions.clear();
    const bool absolute = m_plan.box().absolute;
    for (int index = 0; index < kWheelPrimeCount; ++index) {
        const int q = kFilterPrimes[std::size_t(index)];
        for (qint64 z = 0; z < std::min<qint64>(q, threshold); ++z) {
            const Int128 g = (Int128(tile.a) * z + tile.b) * z;
            for (const Int128 value : {Int128(q), Int128(-q)}) {
                if (value < 0 && !absolute)
                    break;
                const Int128 c = value - g; // f(z) = value
                if (c < tile.cLow || c > tile.cHigh)
                    continue;
                const PrimeC* candidate = segment.find(qint64(c));
                if (candidate && !openOnWheel(*candidate, open))
                    m_exceptions.push_back(candidate);
            }
        }
    }
    std::sort(m_exceptions.begin(), m_exceptions.end());
    m_exceptions.erase(std::unique(m_exceptions.begin(), m_exceptions.end()), m_exceptions.end());
}

void TileScanner::scan(const Tile& tile, RowBatch& rows)
{
    if (tile.a == 0 && tile.b == 0)
        return; // constants, not quadratics: left out of the ranking
    qint64 threshold = rows.threshold();
    if (threshold == 0 && rows.admitsNoRunFrom(tile.a, tile.b, tile.cLow)) {
        scanEveryC(tile, rows);
        rows.flush();
        return;
    }
    threshold = std::max<qint64>(threshold, 1); // only a prime c can still enter
    Roots roots;
    for (int index = 0; index < kFilterPrimeCount; ++index) {
        const quint8 q = kFilterPrimes[std::size_t(index)];
        roots[std::size_t(index)] = m_roots.firstRoots(index, residue(tile.a, q), residue(tile.b, q));
    }
    // The residues of c modulo 2, 3, 5 and 7 at which no root below the threshold rules c out.
    std::array<quint64, kWheelPrimeCount> open{};
    std::array<std::array<int, 8>, kWheelPrimeCount> residues{};
    std::array<int, kWheelPrimeCount> counts{};
    for (std::size_t index = 0; index < open.size(); ++index) {
        for (int r = 0; r < kFilterPrimes[index]; ++r) {
            const quint8 root = roots[index][r];
            if (root == kNoRoot || root >= threshold)
                open[index] |= quint64(1) << r;
        }
        counts[index] = residuesOf(open[index], residues[index]);
    }
    const CSegment& candidates = segment(tile);
    collectExceptions(tile, candidates, threshold, open);
    for (int i2 = 0; i2 < counts[0]; ++i2)
        for (int i3 = 0; i3 < counts[1]; ++i3)
            for (int i5 = 0; i5 < counts[2]; ++i5)
                for (int i7 = 0; i7 < counts[3]; ++i7) {
                    const int wheel
                        = wheelResidue(residues[0][std::size_t(i2)], residues[1][std::size_t(i3)],
                                       residues[2][std::size_t(i5)], residues[3][std::size_t(i7)]);
                    for (const quint32* at = candidates.wheelBegin(wheel); at != candidates.wheelEnd(wheel);
                         ++at)
                        visit(tile, candidates.primeCs()[*at], roots, rows, threshold);
                }
    for (const PrimeC* candidate : m_exceptions)
        visit(tile, *candidate, roots, rows, threshold);
    rows.flush();
}

} // namespace qimtara::hunt
