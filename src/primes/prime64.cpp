// IsPrime64: Miller-Rabin in 64-bit Montgomery arithmetic with a base set proven for every n < 2^64.
#include "primes/prime64.h"

#include "primes/number_routines.h"
#include "primes/strong_round.h"

#include <array>

namespace qimtara::primes {
namespace {

__extension__ typedef unsigned __int128 Wide;

// Arithmetic modulo an odd n in Montgomery form (x stands for x * 2^64 mod n).
class Montgomery64 {
public:
    explicit Montgomery64(quint64 n)
        : m_n(n)
        , m_inverse(inverseOf(n))
        , m_r2(quint64((Wide(1) << 64) % n * ((Wide(1) << 64) % n) % n))
    {
    }

    quint64 toForm(quint64 x) const { return reduce(Wide(x) * m_r2); }
    quint64 multiply(quint64 a, quint64 b) const { return reduce(Wide(a) * b); }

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
    quint64 reduce(Wide t) const
    {
        const quint64 m = quint64(t) * m_inverse;
        const quint64 high = quint64(t >> 64);
        const quint64 mn = quint64((Wide(m) * m_n) >> 64);
        return high >= mn ? high - mn : high - mn + m_n;
    }

    quint64 m_n;
    quint64 m_inverse;
    quint64 m_r2; // 2^128 mod n
};

// One strong-probable-prime round: false when base proves n composite. n - 1 = d * 2^s, d odd.
bool passesRound(const Montgomery64& mont, quint64 n, quint64 d, int s, quint64 base)
{
    const quint64 one = mont.toForm(1);
    const quint64 minusOne = mont.toForm(n - 1);
    const quint64 b = mont.toForm(base % n);
    if (b == 0)
        return true; // the base is a multiple of n: the round says nothing
    return strongRound(mont, one, minusOne, b, d, s);
}

// Jim Sinclair's set: no composite below 2^64 is a strong probable prime to all seven.
constexpr std::array<quint64, 7> kBases{2, 325, 9375, 28178, 450775, 9780504, 1795265022};

constexpr std::array<quint32, 24> kSmallPrimes{3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41,
                                               43, 47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97};

} // namespace

bool IsPrime64(quint64 value)
{
    if (value <= 0xFFFFFFFFull)
        return IsPrime(quint32(value));
    if (value % 2 == 0)
        return false;
    for (quint32 prime : kSmallPrimes) {
        if (value % prime == 0)
            return false;
    }
    quint64 d = value - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const Montgomery64 mont(value);
    for (quint64 base : kBases) {
        if (!passesRound(mont, value, d, s, base))
            return false;
    }
    return true;
}

} // namespace qimtara::primes
