// How a box is cut: the shards' tiles cover every triple once; the best K keep the ranking's order.
#include "hunt/hunt_plan.h"
#include "hunt/top_list.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <tuple>

using namespace qimtara::hunt;

namespace {

struct PlanCase {
    const char* name;
    HuntBox box;
    quint64 shards;
};

std::ostream& operator<<(std::ostream& os, const PlanCase& row) { return os << row.name; }

class PlanCover : public testing::TestWithParam<PlanCase> { };

// Every (a, b, c) of the box lies in exactly one tile of exactly one shard.
TEST_P(PlanCover, EveryTripleOnce)
{
    const PlanCase& row = GetParam();
    std::map<std::tuple<qint64, qint64, qint64>, int> seen;
    quint64 triples = 0;
    for (quint64 index = 0; index < row.shards; ++index) {
        const HuntPlan plan(row.box, {index, row.shards});
        quint64 shardTriples = 0;
        for (quint64 tile = 0; tile < plan.tileCount(); ++tile) {
            const Tile t = plan.tile(tile);
            ASSERT_LE(t.cLow, t.cHigh);
            for (qint64 c = t.cLow;; ++c) {
                ++seen[{t.a, t.b, c}];
                if (c == t.cHigh)
                    break;
            }
            shardTriples += t.triples();
        }
        EXPECT_EQ(shardTriples, plan.tripleCount()) << "shard " << index;
        triples += shardTriples;
    }
    EXPECT_EQ(triples, *tripleCount(row.box));
    EXPECT_EQ(seen.size(), triples);
    for (const auto& [triple, times] : seen)
        ASSERT_EQ(times, 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Boxes, PlanCover, testing::Values(
    PlanCase{"OneTriple", {{1, 1}, {1, 1}, {41, 41}}, 1},
    PlanCase{"MoreShardsThanTiles", {{1, 1}, {1, 2}, {0, 10}}, 5},
    PlanCase{"PartLastSegment", {{-1, 1}, {0, 2}, {-5000, 5000}}, 4},
    PlanCase{"ExactSegments", {{0, 0}, {1, 1}, {0, 8191}}, 3},
    PlanCase{"TopOfTheRange", {{9223372036854775806, 9223372036854775807}, {-1, 0},
                               {9223372036854771000, 9223372036854775807}}, 2},
    PlanCase{"BottomOfTheRange", {{-9223372036854775807 - 1, -9223372036854775807}, {0, 0},
                                  {-9223372036854775807 - 1, -9223372036854770000}}, 3}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(TopList, KeepsTheBestInRankingOrder)
{
    TopList top(3);
    EXPECT_EQ(top.threshold(), 0);
    const HuntRow rows[] = {
        {1, 1, 41, 40, 40, false}, {1, 0, 2, 1, 1, false},     {2, 0, 3, 40, 40, false},
        {1, 1, 43, 2, 2, false},   {1, -1, 41, 40, 40, false}, {1, 1, 40, 40, 39, false},
    };
    for (const HuntRow& row : rows)
        top.offer(row);
    EXPECT_TRUE(top.full());
    EXPECT_EQ(top.threshold(), 40);
    // Same run and distinct: a, then b, decide; fewer distinct ranks after.
    const std::vector<HuntRow> expected{rows[4], rows[0], rows[2]};
    EXPECT_EQ(top.ranked(), expected);
    EXPECT_FALSE(top.offer(rows[5]));

    TopList other(3);
    other.offer({1, 1, 41, 41, 1, false});
    top.merge(other);
    EXPECT_EQ(top.ranked().front(), (HuntRow{1, 1, 41, 41, 1, false}));
    EXPECT_EQ(top.ranked().size(), 3u);
}

} // namespace
