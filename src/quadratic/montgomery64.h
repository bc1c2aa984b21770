// Arithmetic modulo an odd 64-bit number in Montgomery form (x stands for x * 2^64 mod n): a
// product costs three multiplications and no division.
#pragma once

#include "quadratic/wide_int.h"

#include <QtGlobal>

namespace qimtara::quadratic {

class Montgomery64 {
public:
    using Word = quint64;

    explicit Montgomery64(quint64 n)
        : m_n(n)
        , m_inverse(inverseOf(n))
        , m_r2(quint64((UInt128(1) << 64) % n * ((UInt128(1) << 64) % n) % n))
    {
    }

    quint64 modulus() const { return m_n; }
    quint64 toForm(quint64 x) const { return reduce(UInt128(x % m_n) * m_r2); }
    quint64 fromForm(quint64 x) const { return reduce(x); }
    quint64 one() const { return toForm(1); }
    quint64 multiply(quint64 a, quint64 b) const { return reduce(UInt128(a) * b); }
    quint64 add(quint64 a, quint64 b) const { return a >= m_n - b ? a - (m_n - b) : a + b; }
    quint64 subtract(quint64 a, quint64 b) const { return a >= b ? a - b : a + (m_n - b); }
    // x / 2 modulo n: (x + n) / 2 for an odd x, without the sum's overflow.
    quint64 half(quint64 x) const { return x % 2 == 0 ? x / 2 : x / 2 + m_n / 2 + 1; }

private:
    // n^-1 mod 2^64 by Newton's iteration: each step doubles the correct low bits.
    static quint64 inverseOf(quint64 n)
    {
        quint64 x = n; // correct to 3 bits for odd n
        for (int step = 0; step < 5; ++step)
            x *= 2 - n * x;
        return x;
    }

    // t * 2^-64 mod n for t < n * 2^64; the subtraction form never overflows.
    quint64 reduce(UInt128 t) const
    {
        const quint64 m = quint64(t) * m_inverse;
        const quint64 high = quint64(t >> 64);
        const quint64 mn = quint64((UInt128(m) * m_n) >> 64);
        return high >= mn ? high - mn : high - mn + m_n;
    }

    quint64 m_n;
    quint64 m_inverse;
    quint64 m_r2; // 2^128 mod n
};

} // namespace qimtara::quadratic
