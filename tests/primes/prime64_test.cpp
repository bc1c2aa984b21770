// IsPrime64 against sieves over ranges, known pseudoprimes and the primes just below 2^64.
#include "primes/prime64.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using qimtara::primes::IsPrime64;

namespace {

// Eratosthenes up to limit: the base primes of the segmented sieve, and the truth below it.
std::vector<bool> sieveTo(quint64 limit)
{
    std::vector<bool> prime(limit + 1, true);
    prime[0] = false;
    if (limit >= 1)
        prime[1] = false;
    for (quint64 q = 2; q * q <= limit; ++q) {
        if (prime[q]) {
            for (quint64 multiple = q * q; multiple <= limit; multiple += q)
                prime[multiple] = false;
        }
    }
    return prime;
}

// Which values of [low, low + length) are prime, by crossing off multiples of the primes up to the root.
std::vector<bool> segmentedSieve(quint64 low, quint64 length)
{
    const quint64 root = quint64(std::sqrt(double(low + length))) + 1;
    const std::vector<bool> base = sieveTo(root);
    std::vector<bool> prime(length, true);
    for (quint64 q = 2; q <= root; ++q) {
        if (!base[q])
            continue;
        for (quint64 multiple = std::max(q * q, (low + q - 1) / q * q); multiple < low + length;
             multiple += q)
            prime[multiple - low] = false;
    }
    return prime;
}

} // namespace

TEST(IsPrime64, AgreesWithASieveUpToTenMillion)
{
    const std::vector<bool> prime = sieveTo(10'000'000);
    for (quint64 value = 0; value < prime.size(); ++value)
        ASSERT_EQ(IsPrime64(value), bool(prime[value])) << value;
}

struct Segment {
    const char* name;
    quint64 low;
    quint64 length;
    int primes; // counted with PARI/GP's isprime over the same segment, where given (-1: not counted)
};

class IsPrime64Segments : public ::testing::TestWithParam<Segment> { };

TEST_P(IsPrime64Segments, AgreesWithASegmentedSieve)
{
    const Segment& segment = GetParam();
    const std::vector<bool> prime = segmentedSieve(segment.low, segment.length);
    int count = 0;
    for (quint64 offset = 0; offset < segment.length; ++offset) {
        ASSERT_EQ(IsPrime64(segment.low + offset), bool(prime[offset])) << segment.low + offset;
        count += prime[offset] ? 1 : 0;
    }
    if (segment.primes >= 0) {
        EXPECT_EQ(count, segment.primes);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Ranges, IsPrime64Segments, ::testing::Values(
    Segment{"Around2To32", (quint64(1) << 32) - 100'000, 200'000, -1},
    Segment{"TenToTheTwelve", 1'000'000'000'000ull, 300'000, -1},
    Segment{"TenToTheFifteen", 1'000'000'000'000'000ull, 100'001, 2805}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct Known {
    const char* name;
    quint64 value;
    bool prime;
};

class IsPrime64Known : public ::testing::TestWithParam<Known> { };

TEST_P(IsPrime64Known, GivesTheKnownAnswer) { EXPECT_EQ(IsPrime64(GetParam().value), GetParam().prime); }

// Factorisations and primality checked with PARI/GP (factor, isprime).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, IsPrime64Known, ::testing::Values(
    // Strong pseudoprimes to several small prime bases at once.
    Known{"Spsp2To7", 3'215'031'751ull, false},                     // 151 * 751 * 28351
    Known{"Spsp2To11", 2'152'302'898'747ull, false},                // 6763 * 10627 * 29947
    Known{"Spsp2To17", 341'550'071'728'321ull, false},              // 10670053 * 32010157
    Known{"Spsp2To23", 3'825'123'056'546'413'051ull, false},        // 149491 * 747451 * 34233211
    Known{"TwoLargeFactors", 18'446'743'979'220'271'189ull, false}, // (2^32 - 17)(2^32 - 5)
    Known{"BelowTwoTo63", 9'223'372'036'854'775'783ull, true},      // precprime(2^63)
    Known{"AboveTwoTo63", 9'223'372'036'854'775'837ull, true},      // nextprime(2^63)
    Known{"LargestBelowTwoTo64", 18'446'744'073'709'551'557ull, true}, // 2^64 - 59
    Known{"TwoTo64Minus1", 18'446'744'073'709'551'615ull, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The odd values 2^64 - k, k < 400, that are prime: k = 59, 83, 95, 179, 189, 257, 279, 323, 353, 363
// (PARI/GP: forstep(k=1,400,2,if(isprime(2^64-k),print1(k," ")))).
TEST(IsPrime64, PrimesJustBelowTwoTo64)
{
    const std::vector<quint64> primeOffsets{59, 83, 95, 179, 189, 257, 279, 323, 353, 363};
    for (quint64 k = 1; k < 400; k += 2) {
        const bool expected = std::find(primeOffsets.begin(), primeOffsets.end(), k) != primeOffsets.end();
        EXPECT_EQ(IsPrime64(0 - k), expected) << "2^64 - " << k;
    }
}
