// IsPrime64: IsPrime below 2^32, the quadratic core's exact 64-bit test above.
#include "primes/prime64.h"

#include "primes/number_routines.h"
#include "quadratic/primality.h"

namespace qimtara::primes {

bool IsPrime64(quint64 value)
{
    if (value <= 0xFFFFFFFFull)
        return IsPrime(quint32(value));
    return quadratic::isPrime64(value);
}

} // namespace qimtara::primes
