// The core's primality: named values on both sides of 2^64 (primes, strong pseudoprimes, squares,
// products of two large primes), and random values against the plain test.
#include "quadratic/primality.h"
#include "reference_primality.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace qimtara::quadratic;

namespace {

struct PrimalityCase {
    const char* name;
    UInt128 value;
    Primality expected;
};

constexpr UInt128 mersenne(int p) { return (UInt128(1) << p) - 1; }

class PrimalityTable : public testing::TestWithParam<PrimalityCase> { };

TEST_P(PrimalityTable, PrimalityOf)
{
    EXPECT_EQ(int(primalityOf(GetParam().value)), int(GetParam().expected)) << GetParam().name;
    if (GetParam().value < kTwoTo64) {
        EXPECT_EQ(isPrime64(quint64(GetParam().value)), GetParam().expected == Primality::Prime);
    }
}

// Mersenne exponents 61, 89, 107, 127 give primes; 67 = 193707721 · 761838257287 (Cole) and 101 do
// not. The strong pseudoprimes: 3825123056546413051 = 149491 · 747451 · 34233211 (bases 2 to 23);
// 318665857834031151167461 = 399165290221 · 798330580441 (Jiang and Deng, bases 2 to 37);
// 3317044064679887385961981 = 1287836182261 · 2575672364521 (Sorenson and Webster, bases 2 to 37).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, PrimalityTable, testing::Values(
    PrimalityCase{"Zero", 0, Primality::Composite},
    PrimalityCase{"One", 1, Primality::Composite},
    PrimalityCase{"Two", 2, Primality::Prime},
    PrimalityCase{"FortySeven", 47, Primality::Prime},
    PrimalityCase{"FiftyThreeSquared", 53 * 53, Primality::Composite},
    PrimalityCase{"LargestBelowTwoTo32", 4'294'967'291u, Primality::Prime},
    PrimalityCase{"Base2PseudoprimeBelow2To32", 2'047, Primality::Composite},
    PrimalityCase{"Bases2761Pseudoprime", 4'759'123'141u, Primality::Composite},
    PrimalityCase{"Mersenne61", mersenne(61), Primality::Prime},
    PrimalityCase{"StrongPseudoprimeTo23", 3'825'123'056'546'413'051u, Primality::Composite},
    PrimalityCase{"LargestBelowTwoTo64", ~quint64(0) - 58, Primality::Prime},
    PrimalityCase{"TwoTo64MinusOne", ~quint64(0), Primality::Composite},
    PrimalityCase{"TwoTo64PlusOne", kTwoTo64 + 1, Primality::Composite}, // 274177 · 67280421310721
    PrimalityCase{"FirstPrimeAboveTwoTo64", kTwoTo64 + 13, Primality::ProbablePrime},
    PrimalityCase{"Mersenne67", mersenne(67), Primality::Composite},
    PrimalityCase{"Mersenne89", mersenne(89), Primality::ProbablePrime},
    PrimalityCase{"Mersenne101", mersenne(101), Primality::Composite},
    PrimalityCase{"Mersenne107", mersenne(107), Primality::ProbablePrime},
    PrimalityCase{"Mersenne127", mersenne(127), Primality::ProbablePrime},
    PrimalityCase{"SquareOfMersenne61", mersenne(61) * mersenne(61), Primality::Composite},
    PrimalityCase{"JiangDeng", UInt128(318'665'857'834'031ull) * 1'000'000'000 + 151'167'461, Primality::Composite},
    PrimalityCase{"SorensonWebster", UInt128(3'317'044'064'679'887ull) * 1'000'000'000 + 385'961'981,
                  Primality::Composite},
    PrimalityCase{"ProductOfTwo64BitPrimes", UInt128(~quint64(0) - 58) * mersenne(61), Primality::Composite}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Primality, AgreesWithThePlainTestOnRandom64BitValues)
{
    std::mt19937_64 random(64); // fixed seed: a failure can be replayed
    for (int draw = 0; draw < 200'000; ++draw) {
        const int bits = 2 + draw % 63;
        const quint64 value = (random() >> (64 - bits)) | 1u;
        ASSERT_EQ(isPrime64(value), reference::isPrime64(value)) << value;
    }
}

// Products of two primes beyond 2^32 each: composite, and never a base-2 strong probable prime by chance.
TEST(Primality, ProductsOfTwoLargePrimesAreComposite)
{
    std::mt19937_64 random(128);
    const auto nextPrime = [](quint64 value) {
        while (!reference::isPrime64(value))
            ++value;
        return value;
    };
    for (int draw = 0; draw < 200; ++draw) {
        const quint64 p = nextPrime((random() >> 2) | (quint64(1) << 32));
        const quint64 q = nextPrime((random() >> (1 + draw % 30)) | (quint64(1) << 32));
        EXPECT_EQ(int(primalityOf(UInt128(p) * q)), int(Primality::Composite)) << p << " " << q;
        EXPECT_EQ(int(primalityOf(p)), int(Primality::Prime)) << p;
    }
}

} // namespace
