// The small number routines; IsPrime's Miller-Rabin round uses 32-bit Montgomery arithmetic.
#include "primes/number_routines.h"

#include "primes/base2_pseudoprimes.h"
#include "primes/montgomery32.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace qimtara::primes {

qint32 Min(qint32 a, qint32 b) { return a < b ? a : b; }

qint32 BinStrToInt(QStringView s)
{
    // Texts longer than any qint32 cannot occur in practice; the clamp only keeps the cast exact.
    const qint32 length = Min(qint32(qMin<qsizetype>(s.size(), std::numeric_limits<qint32>::max())), 32);
    quint32 result = 0;
    quint32 weight = 1;
    for (qint32 position = length; position >= 1; --position) {
        if (s[position - 1] == u'1')
            result += weight;
        weight <<= 1; // wraps to 0 after the 32nd bit, as the 32-bit doubling does
    }
    return qint32(result);
}

quint32 ISqrt(quint32 i) { return quint32(std::lround(std::sqrt(double(i)))) | 1u; }

bool IsPrimeByTrialDivision(quint32 value)
{
    if (value <= 1)
        return false;
    if (value <= 3)
        return true;
    if (value % 2 == 0)
        return false;
    const quint32 root = ISqrt(value);
    for (quint32 divisor = 3;; divisor += 2) {
        const quint32 quotient = value / divisor;
        if (value % divisor == 0)
            return false;
        if (quotient <= root)
            return true;
    }
}

namespace {

// One Miller-Rabin round: false when base proves n composite. n = d * 2^s + 1 with d odd.
bool passesRound(const Montgomery32& mont, quint32 n, quint32 base)
{
    quint32 d = n - 1;
    int s = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++s;
    }
    const quint32 one = mont.one();
    const quint32 minusOne = mont.toForm(n - 1);
    quint32 x = one;
    quint32 power = mont.toForm(base % n);
    for (quint32 e = d; e != 0; e >>= 1) {
        if (e & 1u)
            x = mont.multiply(x, power);
        power = mont.multiply(power, power);
    }
    if (x == one || x == minusOne)
        return true;
    for (int r = 1; r < s; ++r) {
        x = mont.multiply(x, x);
        if (x == minusOne)
            return true;
    }
    return false;
}

constexpr std::array<quint32, 14> kSmallOddPrimes{3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
constexpr quint32 kTrialLimit = 53 * 53; // below this, no factor among the small primes means prime

// Bit v set when v < 64 is prime.
constexpr quint64 kPrimesBelow64 = 0x28208A20A08A28ACull;

} // namespace

bool IsPrime(quint32 value)
{
    if (value < 64)
        return (kPrimesBelow64 >> value) & 1u;
    if (value % 2 == 0)
        return false;
    for (quint32 prime : kSmallOddPrimes) {
        if (value % prime == 0)
            return false;
    }
    if (value < kTrialLimit)
        return true;
    // One round instead of the three (bases 2, 7, 61) that are exact below 2^32: the few
    // composites that pass base 2 are known and looked up.
    if (!passesRound(Montgomery32(value), value, 2))
        return false;
    return !std::binary_search(kBase2Pseudoprimes.begin(), kBase2Pseudoprimes.end(), value);
}

bool IsStrongProbablePrime(quint32 value, quint32 base)
{
    return passesRound(Montgomery32(value), value, base);
}

} // namespace qimtara::primes
