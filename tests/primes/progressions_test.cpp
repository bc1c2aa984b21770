// The progression search over the built-in table and small tables, and the built-in lists.
#include "primes/builtin_tables.h"
#include "primes/number_routines.h"
#include "primes/progressions.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace qimtara;
using namespace qimtara::primes;

namespace {

// Checks the built-in prime and gap lists, then the search that splits a table into runs of equal
// difference. The search yields two header lines, then a pair for each run: its difference behind
// this prefix, and its terms. Entry 0 takes no part, and neighbouring runs share their boundary
// term. The tests compare known runs, rebuild the whole table from the output, and try small
// tables with unusual entries.
const QString kBase = QStringLiteral("الأساس = ");

QString base(const char* difference) { return kBase + QLatin1String(difference); }

QStringList linesOf(const ProgressionOutcome& outcome) { return outcome.lines.toStringList(); }

// Both lines come from the library itself, so these tests check where the header stands, not its
// wording.
QStringList headerLines() { return {progressionTitle(), progressionRule()}; }

} // namespace

TEST(BuiltInTables, HoldTheFirst10936PrimesAndTheirGaps)
{
    const QStringList primes = builtInPrimeLines();
    const QStringList gaps = builtInGapLines();
    ASSERT_EQ(primes.size(), 10936);
    ASSERT_EQ(gaps.size(), 10936);
    EXPECT_EQ(primes.front(), u"2");
    EXPECT_EQ(primes.back(), u"115763");
    EXPECT_EQ(gaps.front(), u"1\t");
    // The last gap leads beyond the table, so it can't be computed from the list. It is checked
    // only here, and the loop at the end stops one entry short.
    EXPECT_EQ(gaps.back(), u"6\t");
    // Every prime up to the last one, and nothing else: checked with the primality test.
    qsizetype next = 0;
    for (quint32 value = 2; value <= 115763; ++value) {
        if (IsPrime(value)) {
            // next is both the index and the number of primes matched so far; without this check a
            // table that is too short would be read past its end.
            ASSERT_LT(next, primes.size());
            ASSERT_EQ(primes[next], QString::number(value));
            ++next;
        }
    }
    // Catches surplus entries after the last prime; a wrong entry earlier would already have
    // failed the comparison in the loop.
    EXPECT_EQ(next, primes.size());
    for (qsizetype j = 0; j + 1 < primes.size(); ++j)
        ASSERT_EQ(gaps[j], QString::number(primes[j + 1].toUInt() - primes[j].toUInt()) + u'\t') << j;
}

TEST(Progressions, BuiltInTableGivesEachRunOnceWithAllItsTerms)
{
    const ProgressionOutcome outcome = searchProgressions(LineStore::fromStringList(builtInPrimeLines()));
    ASSERT_FALSE(outcome.failure);
    const QStringList lines = linesOf(outcome);
    ASSERT_EQ(lines.size(), 20890); // title, hyphens, two lines for each of the 10,444 runs
    EXPECT_EQ(lines.mid(0, 2), headerLines());
    // Starts at 3, not 2, because entry 0 is left out. 7 closes the first run and opens the
    // second, as 11 does for the next pair.
    const QStringList first = {base("2"), QStringLiteral("3, 5, 7"), base("4"), QStringLiteral("7, 11"),
                               base("2"), QStringLiteral("11, 13")};
    EXPECT_EQ(lines.mid(2, 6), first);
    // 115741, 115751, 115757, 115763 are the last primes of the table.
    const QStringList last
        = {base("10"), QStringLiteral("115741, 115751"), base("6"), QStringLiteral("115751, 115757, 115763")};
    EXPECT_EQ(lines.mid(lines.size() - 4), last);
    EXPECT_TRUE(lines.contains(QStringLiteral("47, 53, 59")));
    const qsizetype run = lines.indexOf(QStringLiteral("251, 257, 263, 269"));
    // The line before is read next, so the position must be above 0; -1 would mean the run was not
    // found whole.
    ASSERT_GT(run, 0);
    EXPECT_EQ(lines[run - 1], base("6"));
}

// Read back, the runs rebuild the table from entry 1 on: each run has one difference, neighbours
// share their boundary entry and differ in difference.
TEST(Progressions, RunsRebuildTheTable)
{
    const QStringList table = builtInPrimeLines();
    const QStringList lines = linesOf(searchProgressions(LineStore::fromStringList(table)));
    QStringList rebuilt;
    qint64 previousDifference = 0;
    // Starts after the two header lines and takes a difference line and a term line at a time.
    for (qsizetype i = 2; i + 1 < lines.size(); i += 2) {
        ASSERT_TRUE(lines[i].startsWith(kBase));
        const qint64 difference = lines[i].mid(kBase.size()).toLongLong();
        const QStringList terms = lines[i + 1].split(QStringLiteral(", "));
        ASSERT_GE(terms.size(), 2);
        ASSERT_LE(terms.size(), 4) << "no run of the table is longer than four terms";
        for (qsizetype t = 1; t < terms.size(); ++t)
            ASSERT_EQ(terms[t].toLongLong() - terms[t - 1].toLongLong(), difference)
                << lines[i + 1].toStdString();
        if (!rebuilt.isEmpty()) {
            ASSERT_EQ(rebuilt.back(), terms.front());
            // Equal differences on both sides of a shared term would mean one run had been cut in
            // two.
            ASSERT_NE(difference, previousDifference);
            // The shared term is in both runs, so one copy goes: 3, 5, 7 and 7, 11 join to 3, 5,
            // 7, 11.
            rebuilt.removeLast();
        }
        rebuilt += terms;
        previousDifference = difference;
    }
    // Entry 0 belongs to no run, so the comparison starts at entry 1.
    EXPECT_EQ(rebuilt, table.mid(1));
}

struct SmallTable {
    const char* name;
    QStringList table;
    QStringList runs; // the lines after the title and the hyphens
};

class ProgressionsSmall : public testing::TestWithParam<SmallTable> { };

// A run needs two terms after entry 0, so tables of up to two entries give the header alone. The
// extreme 32-bit entries differ by 2147483647 + 2147483648 = 4294967295, which only fits a wider
// type.
TEST_P(ProgressionsSmall, WritesTheRuns)
{
    const SmallTable& c = GetParam();
    const ProgressionOutcome outcome = searchProgressions(LineStore::fromStringList(c.table));
    ASSERT_FALSE(outcome.failure);
    EXPECT_EQ(linesOf(outcome), headerLines() + c.runs);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tables, ProgressionsSmall,
    testing::Values(
        // Entries not loaded are never read: no "0, 0" run after the table box was emptied.
        SmallTable { "Empty", {}, {} }, SmallTable { "OneEntry", { "2" }, {} },
        SmallTable { "TwoEntries", { "2", "3" }, {} },
        SmallTable { "TwoThreeFive", { "2", "3", "5" }, { base("2"), "3, 5" } },
        SmallTable { "EntryZeroTakesNoPart", { "100", "1", "2", "3" }, { base("1"), "1, 2, 3" } },
        SmallTable { "TwoTermRunsShareBoundaries", { "0", "1", "3", "4", "6" },
            { base("2"), "1, 3", base("1"), "3, 4", base("2"), "4, 6" } },
        SmallTable { "TrimsBlanksAndControls", { " 2", "\t3 \r", "  +5\n" }, { base("2"), "3, 5" } },
        SmallTable { "NegativeAndHexEntries", { "0", "-3", "$1", "5" }, { base("4"), "-3, 1, 5" } },
        SmallTable { "DifferenceBeyond32Bits", { "0", "-2147483648", "2147483647" },
            { base("4294967295"), "-2147483648, 2147483647" } }),
    [](const testing::TestParamInfo<SmallTable>& info) { return std::string(info.param.name); });
// clang-format on

TEST(Progressions, BadLineStopsAfterTheHeaderWithTheTrimmedText)
{
    const ProgressionOutcome outcome
        = searchProgressions(LineStore::fromStringList({"2", "3", "  4x \t", "7"}));
    // Entry 1, the 3, was read but has no neighbour yet, so no run was written before "4x" failed.
    EXPECT_EQ(linesOf(outcome), headerLines());
    ASSERT_TRUE(outcome.failure);
    try {
        std::rethrow_exception(outcome.failure);
    } catch (const ConvertError& error) {
        // The message quotes the entry without its surrounding blanks and tab, so trimming comes
        // before conversion.
        EXPECT_EQ(error.message(), QStringLiteral("'4x' n'est pas une valeur entière correcte"));
    }
}
