// Arithmetic modulo an odd number below 2^127 in Montgomery form (x stands for x * 2^128 mod n),
// for the values of a quadratic beyond 64 bits.
#pragma once

#include "quadratic/wide_int.h"

namespace qimtara::quadratic {

class Montgomery128 {
public:
    using Word = UInt128;

    explicit Montgomery128(UInt128 n)
        : m_n(n)
        , m_inverse(inverseOf(n))
        , m_one((UInt128(0) - n) % n)
        , m_r2(timesTwoTo128(m_one))
    {
    }

    UInt128 modulus() const { return m_n; }
    UInt128 toForm(UInt128 x) const { return multiply(x % m_n, m_r2); }
    UInt128 fromForm(UInt128 x) const { return reduce(0, x); }
    UInt128 one() const { return m_one; }
    UInt128 multiply(UInt128 a, UInt128 b) const
    {
        UInt128 high = 0, low = 0;
        fullProduct(a, b, high, low);
        return reduce(high, low);
    }
    // n < 2^127: sums of two residues never overflow.
    UInt128 add(UInt128 a, UInt128 b) const
    {
        const UInt128 sum = a + b;
        return sum >= m_n ? sum - m_n : sum;
    }
    UInt128 subtract(UInt128 a, UInt128 b) const { return a >= b ? a - b : a + (m_n - b); }
    UInt128 half(UInt128 x) const { return x % 2 == 0 ? x / 2 : (x + m_n) / 2; }

private:
    static void fullProduct(UInt128 a, UInt128 b, UInt128& high, UInt128& low)
    {
        const UInt128 a0 = quint64(a), a1 = a >> 64, b0 = quint64(b), b1 = b >> 64;
        const UInt128 p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        const UInt128 middle = (p00 >> 64) + quint64(p01) + quint64(p10);
        low = (middle << 64) | quint64(p00);
        high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
    }

    static UInt128 inverseOf(UInt128 n)
    {
        UInt128 x = n; // correct to 3 bits for odd n
        for (int step = 0; step < 6; ++step)
            x *= 2 - n * x;
        return x;
    }

    // (high * 2^128 + low) * 2^-128 mod n, for high < n.
    UInt128 reduce(UInt128 high, UInt128 low) const
    {
        UInt128 mnHigh = 0, mnLow = 0;
        fullProduct(low * m_inverse, m_n, mnHigh, mnLow);
        return high >= mnHigh ? high - mnHigh : high - mnHigh + m_n;
    }

    // x * 2^128 mod n by doubling: done once per modulus.
    UInt128 timesTwoTo128(UInt128 x) const
    {
        for (int bit = 0; bit < 128; ++bit) {
            x <<= 1; // x < n < 2^127
            if (x >= m_n)
                x -= m_n;
        }
        return x;
    }

    UInt128 m_n;
    UInt128 m_inverse;
    UInt128 m_one; // 2^128 mod n
    UInt128 m_r2; // 2^256 mod n
};

} // namespace qimtara::quadratic
