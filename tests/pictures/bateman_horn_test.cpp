// The density constant against published values and PARI/GP, and the number theory under it.
#include "pictures/bateman_horn.h"
#include "pictures/prime_sieve.h"
#include "pictures/quadratic_character.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace qimtara::pictures;

namespace {

struct ConstantCase {
    const char* name;
    Quadratic f;
    double expected;
};

class ConstantTable : public testing::TestWithParam<ConstantCase> { };

TEST_P(ConstantTable, BatemanHornConstant)
{
    const ConstantCase& row = GetParam();
    const BatemanHornConstant constant = batemanHornConstant(row.f);
    EXPECT_TRUE(constant.precise);
    EXPECT_NEAR(constant.value, row.expected, 1e-7 * std::max(1.0, row.expected));
}

// "Published": Shanks' constant for n² + 1, 1.3728134628; for n² + n + 41 twice 3.3197732
// (the figure that multiplies Li). "gp": PARI/GP 2.15, Π over q < 2·10⁶ of
// (1 - ω(q)/q)/((1 - 1/q)(1 - χ(q)/q)) divided by lfun(coredisc(D), 1), ω(q) = #polrootsmod(f, q).
// "Exact": the finite product b/φ(b) of a line, or 0 where f is reducible or has a fixed divisor.
// clang-format off
INSTANTIATE_TEST_SUITE_P(BatemanHorn, ConstantTable, testing::Values(
    ConstantCase{"PublishedSquarePlusOne", {1, 0, 1}, 1.3728134628},
    ConstantCase{"PublishedEuler", {1, 1, 41}, 6.6395463552},
    ConstantCase{"GpLegendre", {1, -1, 41}, 6.63954635520327911},
    ConstantCase{"GpTwoSquaresPlus29", {2, 0, 29}, 5.92419795172436784},
    ConstantCase{"GpRealField", {1, 1, -1}, 3.54661013215770166},
    ConstantCase{"GpSquareMinusTwo", {1, 0, -2}, 1.85005440943200102},
    ConstantCase{"GpConductorFour", {4, 4, 5}, 2.74562692560076562},
    ConstantCase{"GpConductorTwo", {1, 0, 4}, 1.37281346280038281},
    ConstantCase{"GpThreeDividesLeading", {3, 3, 1}, 3.36219826061721613},
    ConstantCase{"GpOpensDownwards", {-1, 1, 41}, 1.61863046606875912},
    ConstantCase{"GpLargeDiscriminant", {1, 0, 1000003}, 2.42579025107512312},
    ConstantCase{"GpSevenLeading", {7, 1, 13}, 2.44523509863070264},
    ConstantCase{"ExactOddNumbers", {0, 2, 1}, 2.0},
    ConstantCase{"ExactSixNPlusOne", {0, 6, 1}, 3.0},
    ConstantCase{"ExactLineWithCommonFactor", {0, 6, 3}, 0.0},
    ConstantCase{"ExactReducible", {1, 0, -1}, 0.0},
    ConstantCase{"ExactPerfectSquare", {1, 2, 1}, 0.0},
    ConstantCase{"ExactAlwaysEven", {1, 1, 2}, 0.0},
    ConstantCase{"ExactCommonFactor", {3, 6, 9}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Closed forms: L(1, χ₋₄) = π/4, L(1, χ₋₃) = π/(3√3), L(1, χ₅) = 2 ln φ/√5, L(1, χ₈) = ln(1 + √2)/√2.
TEST(BatemanHorn, LValuesOfClosedForm)
{
    using std::numbers::pi;
    EXPECT_NEAR(*lValueAtOne(-4, 1000), pi / 4, 1e-14);
    EXPECT_NEAR(*lValueAtOne(-3, 1000), pi / (3 * std::sqrt(3.0)), 1e-14);
    EXPECT_NEAR(*lValueAtOne(5, 1000), 2 * std::log(std::numbers::phi) / std::sqrt(5.0), 1e-14);
    EXPECT_NEAR(*lValueAtOne(8, 1000), std::log(1 + std::sqrt(2.0)) / std::sqrt(2.0), 1e-14);
    EXPECT_FALSE(lValueAtOne(-1'000'003, 100).has_value()); // needs some 3,800 terms
}

TEST(BatemanHorn, RootCountAgainstEveryResidue)
{
    const std::vector<Quadratic> polynomials{{1, 1, 41}, {1, 0, 1}, {6, 0, 5},
                                             {0, 3, 3},  {2, 3, 1}, {-5, 7, 35}};
    for (const Quadratic& f : polynomials) {
        for (const quint64 q : {2, 3, 5, 7, 11, 13, 41, 43, 163}) {
            quint64 roots = 0;
            for (quint64 n = 0; n < q; ++n)
                roots += valueAt(f, n) % Int128(q) == 0;
            EXPECT_EQ(rootCount(f, q), roots) << f.text().toStdString() << " mod " << q;
        }
    }
}

struct KroneckerCase {
    const char* name;
    Int128 d;
    quint64 n;
    int expected;
};

class KroneckerTable : public testing::TestWithParam<KroneckerCase> { };

TEST_P(KroneckerTable, KroneckerSymbol)
{
    EXPECT_EQ(kroneckerSymbol(GetParam().d, GetParam().n), GetParam().expected);
}

// Values from PARI/GP's kronecker(d, n).
// clang-format off
INSTANTIATE_TEST_SUITE_P(BatemanHorn, KroneckerTable, testing::Values(
    KroneckerCase{"MinusFourAtFive", -4, 5, 1},
    KroneckerCase{"MinusFourAtThree", -4, 3, -1},
    KroneckerCase{"FiveAtTwo", 5, 2, -1},
    KroneckerCase{"EulerDiscriminantAt41", -163, 41, 1},
    KroneckerCase{"EightAtThree", 8, 3, -1},
    KroneckerCase{"CommonFactor", 12, 4, 0},
    KroneckerCase{"EvenComposite", -3, 98, -1},
    KroneckerCase{"OddComposite", 13, 15, -1}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct SplitCase {
    const char* name;
    Int128 d;
    Int128 fundamental;
    std::vector<quint64> largeConductorPrimes;
};

class SplitTable : public testing::TestWithParam<SplitCase> { };

TEST_P(SplitTable, SplitDiscriminant)
{
    static const std::vector<quint32> smallPrimes = PrimeSieve(100'000).primes();
    const SplitCase& row = GetParam();
    const std::optional<DiscriminantSplit> split = splitDiscriminant(row.d, smallPrimes);
    ASSERT_TRUE(split.has_value());
    EXPECT_EQ(int128Text(split->fundamental), int128Text(row.fundamental));
    EXPECT_EQ(split->largeConductorPrimes, row.largeConductorPrimes);
}

// Fundamental parts from PARI/GP's coredisc(d); 5000000029 = nextprime(5·10⁹).
// clang-format off
INSTANTIATE_TEST_SUITE_P(BatemanHorn, SplitTable, testing::Values(
    SplitCase{"AlreadyFundamental", -163, -163, {}},
    SplitCase{"SquareOfTwo", -16, -4, {}},
    SplitCase{"SquareOfFour", -64, -4, {}},
    SplitCase{"TimesFourFundamental", -232, -232, {}},
    SplitCase{"PositiveWithSquareOfThree", 45, 5, {}},
    SplitCase{"FourTimesPrimeThreeModFour", -4'000'012, -1'000'003, {}},
    SplitCase{"SquareOfLargePrime", -3 * Int128(5'000'000'029) * Int128(5'000'000'029), -3, {5'000'000'029}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
