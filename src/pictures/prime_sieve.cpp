// The odd-only sieve: half the memory of a full one, and the even numbers need no crossing off.
#include "pictures/prime_sieve.h"

namespace qimtara::pictures {

PrimeSieve::PrimeSieve(quint32 limit)
    : m_limit(limit)
    , m_oddPrime(size_t(limit) / 2 + 1, 1)
{
    m_oddPrime[0] = 0; // 1
    for (quint64 q = 3; q * q <= limit; q += 2) {
        if (!m_oddPrime[q / 2])
            continue;
        for (quint64 multiple = q * q; multiple <= limit; multiple += 2 * q)
            m_oddPrime[multiple / 2] = 0;
    }
}

std::vector<quint32> PrimeSieve::primes() const
{
    std::vector<quint32> found;
    if (m_limit >= 2)
        found.push_back(2);
    for (quint64 value = 3; value <= m_limit; value += 2) {
        if (m_oddPrime[value / 2])
            found.push_back(quint32(value));
    }
    return found;
}

} // namespace qimtara::pictures
