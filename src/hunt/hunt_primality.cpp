// The hunt's table of small primes: Eratosthenes over the odd values below the limit.
#include "hunt/hunt_primality.h"

#include "quadratic/primality.h"

namespace qimtara::hunt {

const PrimeTable& PrimeTable::instance()
{
    static const PrimeTable table;
    return table;
}

PrimeTable::PrimeTable()
    : m_oddBits(kLimit / 128, ~quint64(0))
{
    const auto clear = [this](quint64 odd) { m_oddBits[odd >> 7] &= ~(quint64(1) << ((odd >> 1) & 63)); };
    clear(1);
    for (quint64 q = 3; q * q < kLimit; q += 2) {
        if (!isPrime(q))
            continue;
        for (quint64 multiple = q * q; multiple < kLimit; multiple += 2 * q)
            clear(multiple);
    }
}

bool PrimeTable::isLargePrime(quint64 value) { return quadratic::isPrime64(value); }

} // namespace qimtara::hunt
