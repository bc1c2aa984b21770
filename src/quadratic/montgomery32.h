// Arithmetic modulo an odd 32-bit number in Montgomery form, shared by the primality test and by
// the sieve's search for roots: a product costs two multiplications and no division.
#pragma once

#include <QtGlobal>

namespace qimtara::quadratic {

// Products modulo n in Montgomery form, where x stands for x * 2^32 mod n: all a caller needs
// when it enters the form by a route of its own.
class MontgomeryProducts32 {
public:
    explicit MontgomeryProducts32(quint32 n)
        : m_n(n)
        , m_inverse(inverseOf(n))
    {
    }

    quint32 modulus() const { return m_n; }
    quint32 multiply(quint32 a, quint32 b) const { return reduce(quint64(a) * b); }

    // t * 2^-32 mod n for t < n * 2^32 (of a value of the form, the value it stands for); the
    // subtraction form never overflows 64 bits.
    quint32 reduce(quint64 t) const
    {
        const quint32 m = quint32(t) * m_inverse;
        const quint32 high = quint32(t >> 32);
        const quint32 mn = quint32((quint64(m) * m_n) >> 32);
        return high >= mn ? high - mn : high - mn + m_n;
    }

protected:
    quint32 m_n;

private:
    // n^-1 mod 2^32 by Newton's iteration: each step doubles the correct low bits.
    static quint32 inverseOf(quint32 n)
    {
        quint32 x = n; // correct to 3 bits for odd n
        for (int step = 0; step < 4; ++step)
            x *= 2 - n * x;
        return x;
    }

    quint32 m_inverse;
};

// The products with the conversions into and out of the form, sums and powers; every argument
// and result lies in 0..n-1.
class Montgomery32 : public MontgomeryProducts32 {
public:
    explicit Montgomery32(quint32 n)
        : MontgomeryProducts32(n)
        , m_r2(quint32((~quint64(0) % n + 1) % n))
    {
    }

    quint32 toForm(quint32 x) const { return reduce(quint64(x) * m_r2); }
    quint32 fromForm(quint32 x) const { return reduce(x); }
    quint32 one() const { return toForm(1); }
    quint32 add(quint32 a, quint32 b) const { return a >= m_n - b ? a - (m_n - b) : a + b; }
    quint32 subtract(quint32 a, quint32 b) const { return a >= b ? a - b : a + (m_n - b); }
    quint32 negate(quint32 a) const { return a == 0 ? 0 : m_n - a; }

    quint32 power(quint32 base, quint64 exponent) const
    {
        quint32 result = one();
        for (; exponent != 0; exponent >>= 1) {
            if (exponent & 1u)
                result = multiply(result, base);
            base = multiply(base, base);
        }
        return result;
    }

private:
    quint32 m_r2; // 2^64 mod n
};

} // namespace qimtara::quadratic
