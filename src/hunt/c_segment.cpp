// The residues are stepped along the segment instead of divided out: c + 1 mod q is one
// comparison away from c mod q.
#include "hunt/c_segment.h"

#include "hunt/hunt_primality.h"

#include <algorithm>

namespace qimtara::hunt {
namespace {

// A residue that shares a factor with q (that is, 0) rules a candidate out unless it is q itself.
bool divisibleBySmallPrime(const PrimeC& candidate, quint64 magnitude)
{
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index) {
        if (candidate.residues[index] == 0 && magnitude != kFilterPrimes[index])
            return true;
    }
    return false;
}

} // namespace

CSegment::CSegment(quint64 number, qint64 low, qint64 high, bool absolute, const PrimeTable& primes)
    : m_number(number)
    , m_low(low)
{
    PrimeC candidate;
    candidate.c = low;
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index)
        candidate.residues[index] = residue(low, kFilterPrimes[index]);
    candidate.wheel = quint8(wheelResidue(candidate.residues[0], candidate.residues[1], candidate.residues[2],
                                          candidate.residues[3]));
    for (;;) {
        const bool counts = absolute || candidate.c > 0;
        // |c| of the lowest qint64 is 2^63, even: the unsigned negation is exact.
        const quint64 magnitude = candidate.c < 0 ? 0 - quint64(candidate.c) : quint64(candidate.c);
        const bool tested = counts && !divisibleBySmallPrime(candidate, magnitude);
        m_tested += tested ? 1 : 0;
        if (tested && primes.isPrime(magnitude)) {
            const quint64 offset = quint64(candidate.c) - quint64(low);
            m_isCandidate.resize(std::size_t(offset / 64 + 1));
            m_isCandidate[offset / 64] |= quint64(1) << (offset % 64);
            m_primeCs.push_back(candidate);
        }
        if (candidate.c == high)
            break;
        ++candidate.c;
        for (std::size_t index = 0; index < kFilterPrimes.size(); ++index) {
            if (++candidate.residues[index] == kFilterPrimes[index])
                candidate.residues[index] = 0;
        }
        if (++candidate.wheel == kWheel)
            candidate.wheel = 0;
    }
    groupByWheel();
}

void CSegment::groupByWheel()
{
    for (const PrimeC& candidate : m_primeCs)
        ++m_wheelStart[std::size_t(candidate.wheel) + 1];
    for (int wheel = 0; wheel < kWheel; ++wheel)
        m_wheelStart[std::size_t(wheel) + 1] += m_wheelStart[std::size_t(wheel)];
    m_byWheel.resize(m_primeCs.size());
    std::array<quint32, kWheel> next{};
    std::copy(m_wheelStart.begin(), m_wheelStart.end() - 1, next.begin());
    for (std::size_t index = 0; index < m_primeCs.size(); ++index)
        m_byWheel[next[m_primeCs[index].wheel]++] = quint32(index);
}

const PrimeC* CSegment::find(qint64 c) const
{
    const quint64 offset = quint64(c) - quint64(m_low); // c below low wraps to a huge offset
    if (offset / 64 >= m_isCandidate.size() || !((m_isCandidate[offset / 64] >> (offset % 64)) & 1u))
        return nullptr;
    const auto at
        = std::lower_bound(m_primeCs.begin(), m_primeCs.end(), c,
                           [](const PrimeC& candidate, qint64 value) { return candidate.c < value; });
    return at != m_primeCs.end() && at->c == c ? &*at : nullptr;
}

} // namespace qimtara::hunt
