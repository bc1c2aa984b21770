// The two output forms of the hunt's rows, the reading of both back, and the progress line.
#include "hunt/console_progress.h"
#include "hunt/hunt_output.h"

#include <gtest/gtest.h>
#include <ostream>

using namespace qimtara::hunt;

namespace {

const HuntRow kBest{1, -61, 971, 71, 40, false};
const HuntRow kOverflow{4611686018427387904, 0, 193, 2, 2, true};

TEST(HuntOutput, JsonKeysInTheirOrder)
{
    EXPECT_EQ(formatRows({kBest, kOverflow}, RowFormat::Json).toStdString(),
              "{\"a\":1,\"b\":-61,\"c\":971,\"run\":71,\"distinct\":40,\"overflow\":false}\n"
              "{\"a\":4611686018427387904,\"b\":0,\"c\":193,\"run\":2,\"distinct\":2,\"overflow\":true}\n");
}

TEST(HuntOutput, TextColumnsUnderAHeader)
{
    EXPECT_EQ(formatRows({kBest, {-2, 3, -5, 0, 0, false}}, RowFormat::Text).toStdString(),
              " a    b    c  run  distinct  overflow\n"
              " 1  -61  971   71        40        no\n"
              "-2    3   -5    0         0        no\n");
    EXPECT_EQ(formatRows({}, RowFormat::Text).toStdString(), "a  b  c  run  distinct  overflow\n");
    EXPECT_EQ(formatRows({}, RowFormat::Json).toStdString(), "");
}

TEST(HuntOutput, BothFormsReadBack)
{
    const std::vector<HuntRow> rows{
        kBest, kOverflow, {std::numeric_limits<qint64>::min(), 1, -1, 0, 0, false}};
    for (RowFormat format : {RowFormat::Text, RowFormat::Json}) {
        std::vector<HuntRow> read;
        for (const QByteArray& line : formatRows(rows, format).split('\n')) {
            HuntRow row;
            const LineKind kind = readRowLine(line, row);
            ASSERT_NE(kind, LineKind::Bad) << line.toStdString();
            if (kind == LineKind::Row)
                read.push_back(row);
        }
        EXPECT_EQ(read, rows);
    }
}

struct LineCase {
    const char* name;
    QByteArray line;
    LineKind kind;
};

std::ostream& operator<<(std::ostream& os, const LineCase& row) { return os << row.name; }

class RowLines : public testing::TestWithParam<LineCase> { };

TEST_P(RowLines, Kind)
{
    HuntRow row;
    EXPECT_EQ(readRowLine(GetParam().line, row), GetParam().kind);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, RowLines, testing::Values(
    LineCase{"Blank", "  \r\n", LineKind::Skip},
    LineCase{"Header", "a b c run distinct overflow\n", LineKind::Skip},
    LineCase{"TextWithCarriageReturn", "1 1 41 40 40 no\r\n", LineKind::Row},
    LineCase{"JsonSpacedAndReordered", "{ \"run\": 40, \"a\": 1, \"b\": 1, \"c\": 41, \"distinct\": 40, \"overflow\": false }",
             LineKind::Row},
    LineCase{"JsonMissingKey", "{\"a\":1,\"b\":1,\"c\":41,\"run\":40,\"distinct\":40}", LineKind::Bad},
    LineCase{"JsonRepeatedKey", "{\"a\":1,\"a\":1,\"c\":41,\"run\":40,\"distinct\":40,\"overflow\":false}", LineKind::Bad},
    LineCase{"JsonUnknownKey", "{\"a\":1,\"b\":1,\"k\":41,\"run\":40,\"distinct\":40,\"overflow\":false}", LineKind::Bad},
    LineCase{"JsonFraction", "{\"a\":1.5,\"b\":1,\"c\":41,\"run\":40,\"distinct\":40,\"overflow\":false}", LineKind::Bad},
    LineCase{"JsonUnclosed", "{\"a\":1,\"b\":1,\"c\":41,\"run\":40,\"distinct\":40,\"overflow\":false", LineKind::Bad},
    LineCase{"TooFewColumns", "1 1 41 40 40", LineKind::Bad},
    LineCase{"Beyond64Bits", "9223372036854775808 1 41 40 40 no", LineKind::Bad},
    LineCase{"NegativeRun", "1 1 41 -1 0 no", LineKind::Bad},
    LineCase{"MoreDistinctThanRun", "1 1 41 2 3 no", LineKind::Bad},
    LineCase{"OverflowWord", "1 1 41 40 40 maybe", LineKind::Bad},
    LineCase{"BrokenHeader", "a b c run distinct overflows", LineKind::Bad}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct ProgressCase {
    const char* name;
    quint64 done;
    quint64 values;
    quint64 total;
    double seconds;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const ProgressCase& row) { return os << row.name; }

class ProgressLines : public testing::TestWithParam<ProgressCase> { };

TEST_P(ProgressLines, Text)
{
    const ProgressCase& row = GetParam();
    EXPECT_EQ(progressText({row.done, row.values}, row.total, row.seconds).toStdString(), row.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Progress, ProgressLines, testing::Values(
    ProgressCase{"NothingYet", 0, 0, 1000, 0.0, "  0.0%  0 triples covered/s  0 values tested/s  -:--:-- left"},
    ProgressCase{"Thousands", 250, 40, 1000, 0.1, " 25.0%  2.5 k triples covered/s  400 values tested/s  0:00:00 left"},
    ProgressCase{"HoursLeft", 1'000'000'000, 30'000'000, 100'000'000'000'000, 2.0,
                 "  0.0%  500.0 M triples covered/s  15.0 M values tested/s  55:33:18 left"},
    ProgressCase{"Done", 4'000'000, 9'000'000, 4'000'000, 0.5, "100.0%  8.0 M triples covered/s  18.0 M values tested/s  0:00:00 left"},
    ProgressCase{"Billions", 3'000'000'000, 1'500'000'000, 6'000'000'000, 1.0,
                 " 50.0%  3.0 G triples covered/s  1.5 G values tested/s  0:00:01 left"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
