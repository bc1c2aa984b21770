// Strong rounds and the strong Lucas test, in Montgomery arithmetic of 32, 64 or 128 bits.
#include "quadratic/primality.h"

#include "quadratic/montgomery128.h"
#include "quadratic/montgomery32.h"
#include "quadratic/montgomery64.h"
#include "quadratic/strong_round.h"

#include <array>

namespace qimtara::quadratic {
namespace {

constexpr std::array<quint32, 15> kSmallPrimes{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
// Their product but 2: one remainder of a wide value, then 64-bit remainders of that.
constexpr quint64 kOddSmallPrimesProduct = 307444891294245705ull;
// Below 53^2, a value with no factor among the small primes is prime.
constexpr quint64 kSettledByTrialDivision = quint64(53) * 53;

// 0 when some small prime divides value (value itself not one of them), 1 when it is one of them,
// 2 when none divides it.
int smallFactorVerdict(UInt128 value)
{
    if (value < 2)
        return 0;
    for (quint32 p : kSmallPrimes) {
        if (value == p)
            return 1;
    }
    if (value % 2 == 0)
        return 0;
    const quint64 rest = quint64(value % kOddSmallPrimesProduct);
    for (quint32 p : kSmallPrimes) {
        if (p != 2 && rest % p == 0)
            return 0;
    }
    return 2;
}

template <typename Montgomery> bool strongBase2(const Montgomery& m)
{
    using Word = typename Montgomery::Word;
    const Word n = m.modulus();
    Word d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const Word one = m.one();
    const Word minusOne = m.subtract(0, one);
    return strongRound(m, one, minusOne, m.add(one, one), d, s);
}

// (d / n) for a small signed d and an odd n, by reciprocity: only n mod |d| is needed.
template <typename Word> int jacobiOfSmall(qint64 d, Word n)
{
    const quint64 size = quint64(d < 0 ? -d : d);
    int result = jacobi(quint64(n % size), size); // (|d| / n) = (n / |d|) up to the sign below
    if (size % 4 == 3 && n % 4 == 3)
        result = -result;
    if (d < 0 && n % 4 == 3) // (-1 / n)
        result = -result;
    return result;
}

template <typename Word> bool isSquare(Word n)
{
    const quint64 root = isqrt128(n);
    return UInt128(root) * root == n;
}

// The strong Lucas test with Selfridge's parameters: D the first of 5, -7, 9, -11, ... with
// (D / n) = -1, P = 1, Q = (1 - D) / 4. n odd, not a square, beyond the small primes.
template <typename Montgomery> bool strongLucas(const Montgomery& m)
{
    using Word = typename Montgomery::Word;
    const Word n = m.modulus();
    qint64 d = 5;
    for (;; d = d > 0 ? -(d + 2) : -d + 2) {
        const int symbol = jacobiOfSmall(d, n);
        if (symbol == -1)
            break;
        if (symbol == 0 && Word(d < 0 ? -d : d) != n)
            return false;
    }
    const auto signedForm = [&m](qint64 value) {
        const Word form = m.toForm(Word(quint64(value < 0 ? -value : value)));
        return value < 0 ? m.subtract(0, form) : form;
    };
    const Word dForm = signedForm(d);
    const Word q = signedForm((1 - d) / 4);
    Word k = n + 1; // n + 1 = k * 2^s with k odd
    int s = 0;
    while (k % 2 == 0) {
        k /= 2;
        ++s;
    }
    // U_1 = 1, V_1 = P = 1, Q^1; then through the bits of k below its top one.
    Word u = m.one();
    Word v = m.one();
    Word qPower = q;
    int top = 0;
    for (Word rest = k; rest > 1; rest >>= 1)
        ++top;
    for (int bit = top - 1; bit >= 0; --bit) {
        u = m.multiply(u, v);
        v = m.subtract(m.multiply(v, v), m.add(qPower, qPower));
        qPower = m.multiply(qPower, qPower);
        if ((k >> bit) & 1u) {
            const Word nextU = m.half(m.add(u, v));
            v = m.half(m.add(m.multiply(dForm, u), v));
            u = nextU;
            qPower = m.multiply(qPower, q);
        }
    }
    if (u == 0 || v == 0)
        return true;
    for (int r = 1; r < s; ++r) {
        v = m.subtract(m.multiply(v, v), m.add(qPower, qPower));
        if (v == 0)
            return true;
        qPower = m.multiply(qPower, qPower);
    }
    return false;
}

template <typename Montgomery> bool bpsw(typename Montgomery::Word value)
{
    const Montgomery m(value);
    return strongBase2(m) && !isSquare(value) && strongLucas(m);
}

bool isPrime32(quint32 value)
{
    const Montgomery32 m(value);
    quint32 d = value - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const quint32 one = m.one();
    const quint32 minusOne = m.toForm(value - 1);
    for (quint32 base : {2u, 7u, 61u}) {
        if (base % value != 0 && !strongRound(m, one, minusOne, m.toForm(base % value), d, s))
            return false;
    }
    return true;
}

} // namespace

int jacobi(quint64 a, quint64 m)
{
    int result = 1;
    a %= m;
    while (a != 0) {
        while (a % 2 == 0) {
            a /= 2;
            if (m % 8 == 3 || m % 8 == 5)
                result = -result;
        }
        std::swap(a, m);
        if (a % 4 == 3 && m % 4 == 3)
            result = -result;
        a %= m;
    }
    return m == 1 ? result : 0;
}

bool isPrime64(quint64 value)
{
    const int small = smallFactorVerdict(value);
    if (small != 2)
        return small == 1;
    if (value < kSettledByTrialDivision)
        return true;
    if (value <= 0xFFFFFFFFu)
        return isPrime32(quint32(value));
    return bpsw<Montgomery64>(value);
}

Primality primalityOf(UInt128 value)
{
    if (value < kTwoTo64)
        return isPrime64(quint64(value)) ? Primality::Prime : Primality::Composite;
    if (smallFactorVerdict(value) == 0)
        return Primality::Composite;
    return bpsw<Montgomery128>(value) ? Primality::ProbablePrime : Primality::Composite;
}

} // namespace qimtara::quadratic
