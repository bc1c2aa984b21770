// A quadratic a n^2 + b n + c with 64-bit coefficients, evaluated exactly in 128 bits.
#pragma once

#include <QtGlobal>

namespace qimtara::primes {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

struct Quadratic {
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;

    // f(n), exact while it fits 128 bits; beyond, the largest 128-bit value of the same sign
    // (only values far beyond 2^64 can get there, so a caller comparing magnitudes is never misled).
    Int128 at(qint64 n) const;
};

// The smallest and the largest value of f over the integers first..last (first <= last).
struct ValueSpan {
    Int128 least;
    Int128 greatest;
};
ValueSpan spanOver(const Quadratic& f, qint64 first, qint64 last);

inline UInt128 magnitude(Int128 value) { return value < 0 ? UInt128(0) - UInt128(value) : UInt128(value); }

// floor(sqrt(x)) for any 64-bit x.
quint64 isqrt64(quint64 x);

} // namespace qimtara::primes
