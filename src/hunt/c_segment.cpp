// The residues are stepped along the segment instead of divided out: c + 1 mod q is one
// comparison away from c mod q.
#include "hunt/c_segment.h"

#include "hunt/hunt_primality.h"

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
{
    PrimeC candidate;
    candidate.c = low;
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index)
        candidate.residues[index] = residue(low, kFilterPrimes[index]);
    for (;;) {
        const bool counts = absolute || candidate.c > 0;
        // |c| of the lowest qint64 is 2^63, even: the unsigned negation is exact.
        const quint64 magnitude = candidate.c < 0 ? 0 - quint64(candidate.c) : quint64(candidate.c);
        if (counts && !divisibleBySmallPrime(candidate, magnitude) && primes.isPrime(magnitude))
            m_primeCs.push_back(candidate);
        if (candidate.c == high)
            break;
        ++candidate.c;
        for (std::size_t index = 0; index < kFilterPrimes.size(); ++index) {
            if (++candidate.residues[index] == kFilterPrimes[index])
                candidate.residues[index] = 0;
        }
    }
}

} // namespace qimtara::hunt
