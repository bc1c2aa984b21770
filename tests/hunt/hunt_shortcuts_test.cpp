// The hunt's shortcuts against plain counts: the distinct primes of a run counted without listing
// them, and the threshold that the likeliest triples set before the tiles never above the run of
// the K-th best row of a plain search.
#include "naive_hunt.h"

#include "hunt/hunt_primality.h"
#include "hunt/likely_triples.h"
#include "hunt/quadratic_run.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>

using namespace qimtara::hunt;
using qimtara::hunt_test::naiveHunt;

namespace {

// The values f(0) .. f(run - 1) (by absolute value with absolute) put in a set and counted.
qint64 plainDistinct(const Quadratic& f, qint64 run, bool absolute)
{
    std::set<Int128> values;
    for (Int128 n = 0; n < run; ++n) {
        const Int128 value = (Int128(f.a) * n + f.b) * n + f.c;
        values.insert(absolute && value < 0 ? -value : value);
    }
    return qint64(values.size());
}

struct DistinctCase {
    const char* name;
    Quadratic f;
    qint64 run; // any length: the count does not ask whether the values are prime
    bool absolute;
};

std::ostream& operator<<(std::ostream& os, const DistinctCase& row) { return os << row.name; }

class DistinctPrimes : public testing::TestWithParam<DistinctCase> { };

TEST_P(DistinctPrimes, SameAsASet)
{
    const DistinctCase& row = GetParam();
    EXPECT_EQ(distinctOf(row.f, row.run, row.absolute), plainDistinct(row.f, row.run, row.absolute));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, DistinctPrimes, testing::Values(
    DistinctCase{"Euler", {1, 1, 41}, 40, false},
    DistinctCase{"EulerShifted", {1, -79, 1601}, 80, false},
    DistinctCase{"AxisPastTheRun", {1, -79, 1601}, 30, false},
    DistinctCase{"AxisOnAValue", {2, -8, 3}, 9, false}, // axis n = 2: f(2) alone, pairs about it
    DistinctCase{"AxisBetweenValues", {1, -5, 7}, 8, false},
    DistinctCase{"AxisBehindZero", {1, 5, 7}, 20, false},
    DistinctCase{"BNotAMultipleOfA", {2, -7, 11}, 12, false},
    DistinctCase{"NegativeA", {-3, 60, 1}, 25, false},
    DistinctCase{"Line", {0, 6, 5}, 10, false},
    DistinctCase{"ExtremeB", {-1, std::numeric_limits<qint64>::min(), 3}, 3, false},
    DistinctCase{"AbsoluteOpposites", {2, -8, 3}, 6, true}, // 3, −3, −5, −3, 3, 13 (PARI/GP)
    DistinctCase{"AbsoluteLong", {1, -300, 1}, 600, true}, // beyond the stack's room
    DistinctCase{"AbsoluteNoRun", {1, 1, 41}, 0, true}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ThresholdCase {
    const char* name;
    HuntBox box;
    qsizetype top;
    Shard shard;
};

std::ostream& operator<<(std::ostream& os, const ThresholdCase& row) { return os << row.name; }

class LikelyThreshold : public testing::TestWithParam<ThresholdCase> { };

// Sound: K rows of the share reach it, so the share's K-th best row does too.
TEST_P(LikelyThreshold, NeverAboveTheKthBestRun)
{
    const ThresholdCase& row = GetParam();
    const HuntPlan plan(row.box, row.shard);
    std::vector<HuntRow> share;
    for (quint64 tile = 0; tile < plan.tileCount(); ++tile) {
        const Tile t = plan.tile(tile);
        for (const HuntRow& found :
             naiveHunt({{t.a, t.a}, {t.b, t.b}, {t.cLow, t.cHigh}, row.box.absolute}, std::size_t(row.top)))
            share.push_back(found);
    }
    std::sort(share.begin(), share.end(), ranksBefore);
    const qint64 threshold = likelyThreshold(plan, row.top);
    if (qsizetype(share.size()) < row.top)
        EXPECT_EQ(threshold, 0);
    else
        EXPECT_LE(threshold, share[std::size_t(row.top) - 1].run);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, LikelyThreshold, testing::Values(
    ThresholdCase{"ClassicBox", {{1, 1}, {-99, 99}, {-2000, 2000}}, 10, {}},
    ThresholdCase{"Shard", {{1, 1}, {-99, 99}, {-2000, 2000}}, 5, {1, 3}},
    ThresholdCase{"NegativeAAbsolute", {{-2, 2}, {-40, 40}, {-900, 900}, true}, 8, {}},
    ThresholdCase{"TopLargerThanTheCandidates", {{1, 1}, {-3, 3}, {40, 45}}, 50, {}},
    ThresholdCase{"NoCandidate", {{0, 0}, {1, 5}, {0, 100}}, 3, {}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(LikelyThreshold, EulerShiftsRaiseItToTheirRuns)
{
    // The best ten of this box are n² + n + 41 at n − 30 .. n − 39 (runs 71 to 80): all likely triples.
    EXPECT_EQ(likelyThreshold(HuntPlan({{1, 1}, {-9999, 9999}, {-10000, 10000}}, {}), 10), 71);
}

} // namespace
