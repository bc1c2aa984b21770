// The number routines: the fast primality test against the trial-division reference, and the
// binary text reading.
#include "primes/base2_pseudoprimes.h"
#include "primes/number_routines.h"

#include <gtest/gtest.h>

#include <QString>
#include <random>
#include <vector>

using namespace qimtara::primes;

namespace {

// Eratosthenes up to limit, independent of both tests under comparison.
std::vector<bool> sieveUpTo(quint32 limit)
{
    std::vector<bool> prime(limit + 1, true);
    prime[0] = false;
    prime[1] = false;
    for (quint32 p = 2; quint64(p) * p <= limit; ++p) {
        if (prime[p]) {
            for (quint32 multiple = p * p; multiple <= limit; multiple += p)
                prime[multiple] = false;
        }
    }
    return prime;
}

} // namespace

TEST(IsPrime, AgreesWithTrialDivisionAndSieveUpToTenMillion)
{
    constexpr quint32 kLimit = 10'000'000;
    const std::vector<bool> sieve = sieveUpTo(kLimit);
    quint32 primes = 0;
    for (quint32 value = 0; value <= kLimit; ++value) {
        const bool fast = IsPrime(value);
        ASSERT_EQ(fast, IsPrimeByTrialDivision(value)) << "value " << value;
        ASSERT_EQ(fast, bool(sieve[value])) << "value " << value;
        primes += fast;
    }
    EXPECT_EQ(primes, 664579u); // pi(10^7), the well-known count
}

TEST(IsPrime, AgreesWithTrialDivisionOnRandomValues)
{
    std::mt19937 random(20210927); // fixed seed: a failure can be replayed
    std::uniform_int_distribution<quint32> anyValue;
    for (int draw = 0; draw < 200'000; ++draw) {
        const quint32 value = anyValue(random);
        ASSERT_EQ(IsPrime(value), IsPrimeByTrialDivision(value)) << "value " << value;
    }
}

TEST(IsPrime, AgreesWithTrialDivisionAroundTwoToThe31And32)
{
    for (quint64 centre : {quint64(1) << 31, quint64(1) << 32}) {
        for (quint64 value = centre - 20'000; value < centre + 20'000 && value <= 0xFFFFFFFFu; ++value) {
            const auto v = quint32(value);
            ASSERT_EQ(IsPrime(v), IsPrimeByTrialDivision(v)) << "value " << v;
        }
    }
}

// Composites that fool single Miller-Rabin bases or are squares of primes near the limits; the
// answers come from the reference and from their factorisations in the comments.
TEST(IsPrime, HardCompositesAndEdgeValues)
{
    struct Case {
        quint32 value;
        bool prime;
    };
    const Case cases[] = {
        {0, false},           {1, false},    {2, true},   {3, true},   {4, false},   {5, true},  {7, true},
        {9, false},           {15, false},   {25, false}, {49, false}, {121, false}, {61, true}, {63, false},
        {64, false},          {2809, false}, // 53^2, the first value past the small-prime table
        {2047, false}, // 23 * 89, strong pseudoprime to base 2
        {65521, true}, // largest prime below 2^16
        {65537, true}, // 2^16 + 1
        {2147483647, true}, // 2^31 - 1
        {4294967291u, true}, // 2^32 - 5, largest 32-bit prime
        {4294967295u, false}, // 2^32 - 1 = 3 * 5 * 17 * 257 * 65537
        {4294836225u, false}, // 65535^2
        {4294705156u, false}, // 65534^2
        {4293001441u, false}, // 65521^2, square of a prime
        {3215031751u, false}, // 151 * 751 * 28351, strong pseudoprime to bases 2, 3, 5, 7
        {1373653, false}, // 829 * 1657, strong pseudoprime to bases 2 and 3
        {25326001, false}, // 2251 * 11251, strong pseudoprime to bases 2, 3, 5
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPrime(c.value), c.prime) << "value " << c.value;
        EXPECT_EQ(IsPrimeByTrialDivision(c.value), c.prime) << "value " << c.value;
    }
}

TEST(IsPrime, NegativeValuesHeldBySignedCallersAreNotPrime)
{
    for (qint64 value : {-1LL, -2LL, -5LL, -17LL, -2147483648LL})
        EXPECT_FALSE(IsPrimeSigned(value)) << value;
    EXPECT_TRUE(IsPrimeSigned(41));
}

TEST(ISqrt, RoundsThenMakesOdd)
{
    const std::pair<quint32, quint32> cases[]
        = {{25, 5}, {24, 5}, {16, 5}, {35, 7}, {0, 1}, {1, 1}, {4, 3}, {4294967295u, 65537}};
    for (auto [input, root] : cases)
        EXPECT_EQ(ISqrt(input), root) << "ISqrt(" << input << ")";
}

TEST(BinStrToInt, ReadsTheFirst32CharactersAsBits)
{
    const std::pair<QString, qint32> cases[] = {
        {QString(), 0},
        {QStringLiteral("101"), 5},
        {QStringLiteral("0000000101"), 5},
        {QStringLiteral("12"), 2},
        {QStringLiteral("101 "), 10},
        {QStringLiteral("1") + QString(31, u'0'), -2147483647 - 1},
        {QString(32, u'1'), -1},
        {QString(33, u'1'), -1},
        {QString(32, u'0') + QStringLiteral("1"), 0},
        {QString(31, u'1'), 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(BinStrToInt(text), value) << '"' << text.toStdString() << '"';
}

TEST(Min, GivesTheSmaller)
{
    EXPECT_EQ(Min(3, 7), 3);
    EXPECT_EQ(Min(7, 3), 3);
    EXPECT_EQ(Min(-4, -4), -4);
}

// Each entry of IsPrime's table is a composite that a base-2 round alone would take for a prime.
TEST(IsPrime, Base2PseudoprimeTableHoldsOnlySuchComposites)
{
    ASSERT_TRUE(std::is_sorted(kBase2Pseudoprimes.begin(), kBase2Pseudoprimes.end()));
    for (quint32 value : kBase2Pseudoprimes) {
        ASSERT_TRUE(IsStrongProbablePrime(value, 2)) << value;
        ASSERT_FALSE(IsPrimeByTrialDivision(value)) << value;
        ASSERT_FALSE(IsPrime(value)) << value;
    }
}
