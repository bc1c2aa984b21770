// The small number routines; IsPrime's Miller-Rabin round uses 32-bit Montgomery arithmetic.
#include "primes/number_routines.h"

#include "primes/base2_pseudoprimes.h"
#include "quadratic/montgomery32.h"
#include "quadratic/strong_round.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

namespace qimtara::primes {

using quadratic::Montgomery32;
using quadratic::MontgomeryProducts32;
using quadratic::strongRound;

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
    return strongRound(mont, mont.one(), mont.toForm(n - 1), mont.toForm(base % n), d, s);
}

// Divisibility by an odd prime p without a division: value * p^-1 mod 2^32 is at most
// (2^32 - 1) / p exactly for the multiples of p.
struct OddDivisor {
    quint32 inverse;
    quint32 largestQuotient;
};

constexpr auto kSmallOddDivisors = [] {
    constexpr quint32 primes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47};
    std::array<OddDivisor, std::size(primes)> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        quint32 inverse = primes[i]; // Newton's iteration, as for Montgomery's constant
        for (int step = 0; step < 4; ++step)
            inverse *= 2 - primes[i] * inverse;
        table[i] = {inverse, 0xFFFFFFFFu / primes[i]};
    }
    return table;
}();
constexpr quint32 kTrialLimit = 53 * 53; // below this, no factor among the small primes means prime

// Bit v set when v < 64 is prime.
constexpr quint64 kPrimesBelow64 = 0x28208A20A08A28ACull;

// Whether an odd value has a prime factor from 3 to 47: every test made, no branch among them.
bool hasSmallOddFactor(quint32 value)
{
    bool divisible = false;
    for (const OddDivisor& divisor : kSmallOddDivisors)
        divisible |= value * divisor.inverse <= divisor.largestQuotient;
    return divisible;
}

// The strong-probable-prime round to base 2 for an odd n above 2^6, its exponent read from the top
// bit down: every bit squares, and a set bit doubles, which is an addition, chosen without a branch.
// The first five bits give 2^c directly, whose Montgomery form 2^(c + 32) mod n one division
// gives: no other conversion into the form is needed, and the checks convert back instead.
class Base2Round {
public:
    explicit Base2Round(quint32 n)
        : m_products(n)
    {
        m_twos = std::countr_zero(n - 1);
        m_odd = (n - 1) >> m_twos;
        m_next = 31 - std::countl_zero(m_odd) - 4; // the bits below the first five
        const int c = m_next > 0 ? int(m_odd >> m_next) : int(m_odd);
        m_x = quint32((quint64(1) << (c + 32)) % n);
    }

    bool finished() const { return m_next <= 0; }

    // One bit of the exponent.
    void step()
    {
        --m_next;
        const quint64 square = reduce(quint64(m_x) * m_x);
        const quint64 times = square << ((m_odd >> m_next) & 1u);
        const quint32 n = m_products.modulus();
        m_x = quint32(times >= n ? times - n : times);
    }

    // After the last step: whether n passes, 2^odd being 1 or -1, or one of its squares -1.
    bool passes() const
    {
        const quint32 minusOne = m_products.modulus() - 1;
        quint32 x = m_x;
        const quint32 value = reduce(x);
        if (value == 1 || value == minusOne)
            return true;
        for (int r = 1; r < m_twos; ++r) {
            x = reduce(quint64(x) * x);
            if (reduce(x) == minusOne)
                return true;
        }
        return false;
    }

private:
    quint32 reduce(quint64 t) const { return m_products.reduce(t); }

    MontgomeryProducts32 m_products;
    quint32 m_odd = 0;
    int m_twos = 0;
    int m_next = 0;
    quint32 m_x = 0;
};

bool isBase2Pseudoprime(quint32 value)
{
    return std::binary_search(kBase2Pseudoprimes.begin(), kBase2Pseudoprimes.end(), value);
}

// The cases decided before any round; false in settled when a round is needed.
bool decidedWithoutRound(quint32 value, bool& settled)
{
    settled = true;
    if (value < 64)
        return (kPrimesBelow64 >> value) & 1u;
    if (value % 2 == 0 || hasSmallOddFactor(value))
        return false;
    if (value < kTrialLimit)
        return true;
    settled = false;
    return false;
}

} // namespace

bool IsPrime(quint32 value)
{
    bool settled = false;
    const bool prime = decidedWithoutRound(value, settled);
    if (settled)
        return prime;
    // One round instead of the three (bases 2, 7, 61) that are exact below 2^32: the few
    // composites that pass base 2 are known and looked up.
    Base2Round round(value);
    while (!round.finished())
        round.step();
    return round.passes() && !isBase2Pseudoprime(value);
}

bool IsStrongProbablePrime(quint32 value, quint32 base)
{
    return passesRound(Montgomery32(value), value, base);
}

} // namespace qimtara::primes
