// The density's count against PARI/GP, its chart points, its range check and its early stop.
#include "pictures/density.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qimtara::pictures;

namespace {

TEST(Density, EulerToAMillion)
{
    // PARI/GP: sum(n = 0, 10^6, isprime(n^2 + n + 41)).
    const DensityResult result = computeDensity({{1, 1, 41}, 1'000'000, false});
    EXPECT_EQ(result.primes, 261'081u);
    EXPECT_NEAR(result.constant.value, 6.6395463552, 1e-9);
    ASSERT_FALSE(result.points.empty());
    EXPECT_LE(result.points.size(), 1001u);
    EXPECT_EQ(result.points.back().n, 1'000'000u);
    EXPECT_EQ(result.points.back().primes, result.primes);
    EXPECT_DOUBLE_EQ(result.points.back().predicted, result.predicted);
    for (size_t i = 1; i < result.points.size(); ++i) {
        EXPECT_GT(result.points[i].n, result.points[i - 1].n);
        EXPECT_GE(result.points[i].primes, result.points[i - 1].primes);
    }
}

TEST(Density, PredictionIsTheConstantTimesTheSumOfReciprocalLogs)
{
    const Quadratic f{-1, 0, -1};
    double sum = 0;
    for (quint64 n = 0; n <= 500; ++n) {
        const double size = double(n) * double(n) + 1;
        if (size >= 2)
            sum += 1 / std::log(size);
    }
    const DensityResult plain = computeDensity({f, 500, false});
    const DensityResult absolute = computeDensity({f, 500, true});
    EXPECT_EQ(plain.primes, 0u); // every value is negative
    EXPECT_EQ(absolute.primes, 70u); // PARI/GP: sum(n = 0, 500, isprime(n^2 + 1))
    EXPECT_NEAR(plain.predicted, 1.3728134628 * sum, 1e-6);
    EXPECT_DOUBLE_EQ(absolute.predicted, plain.predicted);
}

// Stopped at the second look, the figures are those of a whole count up to where it got.
TEST(Density, StopsWhenAsked)
{
    int asked = 0;
    const DensityResult result
        = computeDensity({{1, 1, 41}, 1'000'000'000, false}, [&asked] { return ++asked < 2; });
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(result.complete);
    EXPECT_LT(result.reached, 1'000'000'000u);
    if (result.points.empty())
        return; // stopped before the first stretch was done
    EXPECT_EQ(result.points.back().n, result.reached);
    EXPECT_EQ(result.points.back().primes, result.primes);
    const DensityResult whole = computeDensity({{1, 1, 41}, result.reached, false});
    EXPECT_EQ(whole.primes, result.primes);
    EXPECT_NEAR(whole.predicted, result.predicted, 1e-6 * whole.predicted);
}

constexpr qint64 kMaxN = std::numeric_limits<qint64>::max();
constexpr qint64 kMinCoefficient = std::numeric_limits<qint64>::min();

struct ProblemCase {
    const char* name;
    DensityRequest request;
    bool refused;
};

class ProblemTable : public testing::TestWithParam<ProblemCase> { };

TEST_P(ProblemTable, DensityRequestProblem)
{
    EXPECT_EQ(!densityRequestProblem(GetParam().request).isEmpty(), GetParam().refused);
}

// Values up to 2^126 ≈ 8.5·10^37 are counted: 4·10^12 · (10^7)² = 4·10^26 is; 2^62 · (2^32)² = 2^126
// is not; (2^63 - 1)² = 2^126 - 2^64 + 1 is, twice that is not; -2^63 · (2^32)² = -2^127 is not.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Density, ProblemTable, testing::Values(
    ProblemCase{"Euler", {{1, 1, 41}, 10'000'000, false}, false},
    ProblemCase{"JustInside", {{100'000, 0, 0}, 10'000'000, false}, false},
    ProblemCase{"BeyondTwoTo64", {{4'000'000'000'000, 0, 0}, 10'000'000, false}, false},
    ProblemCase{"TwoTo126", {{qint64(1) << 62, 0, 0}, quint64(1) << 32, false}, true},
    ProblemCase{"JustBelowTwoTo126", {{qint64(1) << 62, 0, 0}, (quint64(1) << 32) - 1, false}, false},
    ProblemCase{"VertexInside", {{1, -8'000'000'000, 0}, 8'000'000'000, false}, false}, // f(4·10⁹) = -1.6·10¹⁹
    ProblemCase{"SquareOfTheLargestN", {{1, 0, 0}, quint64(kMaxN), false}, false},
    ProblemCase{"TwiceTheSquareOfTheLargestN", {{2, 0, 0}, quint64(kMaxN), false}, true},
    ProblemCase{"SmallestCoefficients", {{kMinCoefficient, kMinCoefficient, kMinCoefficient}, 1, false}, false},
    ProblemCase{"SmallestCoefficientsFurther", {{kMinCoefficient, 0, 0}, quint64(1) << 32, false}, true},
    ProblemCase{"ConstantAtTheLargestN", {{0, 0, -9'223'372'036'854'775'807}, quint64(kMaxN), false}, false},
    ProblemCase{"ConstantBeyond", {{0, 0, -9'223'372'036'854'775'807}, 5, false}, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
