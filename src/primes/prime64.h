// Primality of any unsigned 64-bit value: the hunt and the pictures test values far beyond 32 bits.
#pragma once

#include <QtGlobal>

namespace qimtara::primes {

// Exact for every 64-bit value: values below 2^32 go to IsPrime; above, to quadratic::isPrime64.
bool IsPrime64(quint64 value);

} // namespace qimtara::primes
