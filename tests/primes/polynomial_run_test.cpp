// The polynomial run through the core: columns, summary, mended rate and what remains after failures.
#include "primes/number_routines.h"
#include "primes/polynomial_run.h"
#include "primes/run_summary_text.h"
#include "run_text_oracle.h"

#include "platform/errors.h"

#include <gtest/gtest.h>

using namespace qimtara;
using namespace qimtara::primes;

namespace {

// Runs CalculExpression on typed input texts and checks what it leaves behind: five text columns,
// optional totals, a captured exception or an evaluator code, and the RunState it updates. Each
// test takes a fresh state, and helpers turn the output into column sizes, summary lines or the
// failure's message for comparison. The table-driven tests cover whole ranges, first checking
// counts and rates, then comparing every column line with separately built texts. The early-stop
// tests pin the order of work inside one step by counting which columns already received their
// line.
const expression::FormatSettings kPoint{u'.'};

// The defaults give n*(n+1)+41, so most callers pass only the two bounds. The bounds come first
// here, followed by each sign and its constant.
RunInputs inputs(const QString& n, const QString& m, const QString& sk = QStringLiteral("+"),
                 const QString& k = QStringLiteral("1"), const QString& sp = QStringLiteral("+"),
                 const QString& p = QStringLiteral("41"))
{
    // The member order differs from the parameter order: n, k, p, m, then both signs. All six are
    // texts, so swapping two would still compile.
    return RunInputs{n, k, p, m, sk, sp};
}

// Dereferences columns without a check, also for runs that failed on their first input, so the
// tests rely on the columns being there after every kind of stop. The output must outlive the
// returned reference.
const LineSource& column(const RunOutput& output, RunColumn which) { return output.columns->column(which); }

// Needs at least one line: an empty source would be asked for line -1.
QString lastLine(const LineSource& lines) { return lines.lineText(lines.size() - 1); }

// The summary lines the front ends write from the run's figures; none when the run stopped first.
QStringList summaryOf(const RunOutput& output, const RunInputs& typed,
                      const expression::FormatSettings& settings)
{
    return output.totals ? runSummaryLines(typed, *output.totals, settings) : QStringList{};
}

// The message of the raised failure, or "" when the run ended normally.
QString failureMessage(const RunOutput& output)
{
    if (!output.failure)
        return {};
    try {
        // The exception can only be inspected by throwing it again. Only PlatformError is caught,
        // so an exception of an unrelated type leaves the helper and fails the calling test.
        std::rethrow_exception(output.failure);
    } catch (const PlatformError& error) {
        return error.message();
    }
}

// One value for all five sizes, so a single comparison shows how far a run got: 3/3/2/2/2 means
// the third step stopped between its value line and its prime line.
struct ColumnSizes {
    qsizetype expressions, values, primes, indices, distances;
    bool operator==(const ColumnSizes&) const = default;
};

ColumnSizes sizesOf(const RunOutput& output)
{
    return {column(output, RunColumn::Expression).size(), column(output, RunColumn::Value).size(),
            column(output, RunColumn::Prime).size(), column(output, RunColumn::Index).size(),
            column(output, RunColumn::Distance).size()};
}

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages instead of
// dumping the struct's bytes.
void PrintTo(const ColumnSizes& s, std::ostream* out)
{
    *out << s.expressions << '/' << s.values << '/' << s.primes << '/' << s.indices << '/' << s.distances;
}

TEST(PolynomialRun, InitialInputsFillEveryColumnAndTheSummary)
{
    RunState state;
    const RunOutput output = CalculExpression(RunInputs{}, state, kPoint);
    ASSERT_FALSE(output.failure);
    EXPECT_EQ(sizesOf(output), (ColumnSizes{101, 101, 101, 101, 101}));

    // Every line against n^2 + n + 41 and the reference trial division.
    qint64 primes = 0;
    // Starting at 0 makes the first distance the first prime itself: 41 - 0 = 41, then 43 - 41 =
    // 2.
    qint64 previous = 0;
    for (qint64 n = 0; n <= 100; ++n) {
        const qint64 value = n * n + n + 41;
        const QString valueText = QString::number(value);
        EXPECT_EQ(column(output, RunColumn::Expression).lineText(n), QStringLiteral("%1*(%1+1)+41").arg(n));
        EXPECT_EQ(column(output, RunColumn::Value).lineText(n), valueText);
        const bool prime = IsPrimeByTrialDivision(quint32(value));
        EXPECT_EQ(column(output, RunColumn::Prime).lineText(n), prime ? valueText : QStringLiteral("..."));
        EXPECT_EQ(column(output, RunColumn::Index).lineText(n),
                  prime ? QString::number(n) : QStringLiteral("..."));
        EXPECT_EQ(column(output, RunColumn::Distance).lineText(n),
                  prime ? QString::number(value - previous) : QStringLiteral("..."));
        if (prime) {
            ++primes;
            // Moves on at primes only, so a distance spans the composites between. After 1601 at n
            // = 39 come 1681 and 1763, both composite, so 1847 at n = 42 has distance 1847 - 1601
            // = 246.
            previous = value;
        }
    }
    EXPECT_EQ(primes, 87);
    EXPECT_EQ(column(output, RunColumn::Prime).lineText(40), QStringLiteral("...")); // 1681 = 41^2
    EXPECT_EQ(column(output, RunColumn::Distance).toStringList().mid(0, 5),
              (QStringList{"41", "2", "4", "6", "8"}));

    // 87 primes over 101 values: 86.13861386138614 % written with 15 digits.
    EXPECT_EQ(summaryOf(output, RunInputs{}, kPoint),
              (QStringList{QStringLiteral(" n = 0 قيمة"), QStringLiteral(" k = 1 قيمة"),
                           QStringLiteral(" رمز k = +"), QStringLiteral(" P = 41 قيمة"),
                           QStringLiteral(" رمز p = +"), QStringLiteral(" m = 100 قيمة"),
                           QStringLiteral("-----------------------------------"),
                           QStringLiteral(" أكبر عدد للأعداد الأولية المتتالية = 40"),
                           QStringLiteral("عدد الأعداد الأولية = 87"),
                           QStringLiteral("نسبة الأعداد الأولية = 86.1386138613861%"),
                           QStringLiteral("===================================")}));
    EXPECT_EQ(output.lastExpression, QStringLiteral("100*(100+1)+41"));
    EXPECT_EQ(output.lastValueText, QStringLiteral("10141"));
    EXPECT_FALSE(output.evaluatorFailed);
    // n stays on the last value computed, not one past it as a plain loop counter would.
    EXPECT_EQ(state.n, 100);
    EXPECT_EQ(state.m, 100);
    EXPECT_EQ(state.Sk, QStringLiteral("+"));
}

struct SummaryRow {
    // Also becomes the test's name suffix, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    RunInputs inputs;
    qsizetype lines;
    const char16_t* longest; // line 8's number
    const char16_t* count; // line 9's number
    const char16_t* rate; // line 10's number text
    // Comes last with a default, so only the row that tests the comma has to give it.
    QChar separator = u'.';
};

void PrintTo(const SummaryRow& row, std::ostream* out) { *out << row.name; }

class RunSummaries : public ::testing::TestWithParam<SummaryRow> { };

// The empty range 5..4 has 4 - 5 + 1 = 0 values and must report a rate of 0 rather than divide by
// zero. For 38..40 the values are 1523, 1601 and 1681 = 41^2, so the longest run is 2 and the rate
// 2/3.
TEST_P(RunSummaries, CountsRunsAndRate)
{
    const SummaryRow row = GetParam();
    RunState state;
    const RunOutput output = CalculExpression(row.inputs, state, expression::FormatSettings{row.separator});
    ASSERT_FALSE(output.failure) << failureMessage(output).toStdString();
    EXPECT_EQ(column(output, RunColumn::Expression).size(), row.lines);
    const QStringList summary = summaryOf(output, row.inputs, expression::FormatSettings{row.separator});
    ASSERT_EQ(summary.size(), 11);
    // As UTF-8 std::string, a mismatch is printed as text instead of QString's separate code
    // units.
    const auto shown = [](const QString& text) { return text.toStdString(); };
    EXPECT_EQ(
        shown(summary[7]),
        shown(QStringLiteral(" أكبر عدد للأعداد الأولية المتتالية = ") + QString::fromUtf16(row.longest)));
    EXPECT_EQ(shown(summary[8]),
              shown(QStringLiteral("عدد الأعداد الأولية = ") + QString::fromUtf16(row.count)));
    EXPECT_EQ(shown(summary[9]),
              shown(QStringLiteral("نسبة الأعداد الأولية = ") + QString::fromUtf16(row.rate) + u'%'));
}

// Rates are primes / (m - n + 1) x 100: 40/40, 87/101, 1/1, 2/3, none for an empty range; primes
// counted with the reference trial division over n^2 + n + 41 and n^2 - n + 41.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, RunSummaries, ::testing::Values(
    SummaryRow{"zero_to_39", inputs("0", "39"), 40, u"40", u"40", u"100"},
    SummaryRow{"comma", inputs("0", "100"), 101, u"40", u"87", u"86,1386138613861", u','},
    SummaryRow{"m_below_n", inputs("5", "4"), 0, u"0", u"0", u"0"},
    SummaryRow{"m_zero", inputs("0", "0"), 1, u"1", u"1", u"100"},
    SummaryRow{"m_zero_below_n", inputs("3", "0"), 0, u"0", u"0", u"0"},
    SummaryRow{"negative_p", inputs("0", "2", "+", "1", "-"), 3, u"0", u"0", u"0"},
    SummaryRow{"legendre", inputs("1", "40", "-"), 40, u"40", u"40", u"100"},
    SummaryRow{"hex_inputs", inputs("$0", "0x27"), 40, u"40", u"40", u"100"},
    SummaryRow{"two_thirds", inputs("38", "40"), 3, u"2", u"2", u"66.6666666666667"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(PolynomialRun, NegativeValueIsNotPrime)
{
    RunState state;
    // 41 is prime, so judging the value without its sign would list it. A negative value is no
    // failure either: the line is kept, with dots in the last three columns.
    const RunOutput output = CalculExpression(inputs("0", "0", "+", "1", "-"), state, kPoint);
    EXPECT_EQ(column(output, RunColumn::Expression).toStringList(), QStringList{"0*(0+1)-41"});
    EXPECT_EQ(column(output, RunColumn::Value).toStringList(), QStringList{"-41"});
    EXPECT_EQ(column(output, RunColumn::Prime).toStringList(), QStringList{"..."});
    EXPECT_EQ(column(output, RunColumn::Index).toStringList(), QStringList{"..."});
    EXPECT_EQ(column(output, RunColumn::Distance).toStringList(), QStringList{"..."});
}

TEST(PolynomialRun, FirstValueBeyond32BitsStopsAfterItsValueLine)
{
    // 46341 * 46342 + 41 = 2147534663 is the first value above 2147483647.
    RunState state;
    const RunOutput output = CalculExpression(inputs("46339", "46400"), state, kPoint);
    EXPECT_EQ(failureMessage(output), QStringLiteral("'2147534663' n'est pas une valeur entière correcte"));
    // The steps for 46339 and 46340 are complete. The third writes its expression and value, then
    // the conversion to a 32-bit integer throws before the prime, index and distance lines.
    EXPECT_EQ(sizesOf(output), (ColumnSizes{3, 3, 2, 2, 2}));
    EXPECT_EQ(lastLine(column(output, RunColumn::Value)), QStringLiteral("2147534663"));
    EXPECT_EQ(output.lastExpression, QStringLiteral("46341*(46341+1)+41"));
    EXPECT_EQ(output.lastValueText, QStringLiteral("2147534663"));
    EXPECT_TRUE(!output.totals);
    // The state keeps the n that failed, not the last one that succeeded.
    EXPECT_EQ(state.n, 46341);
}

TEST(PolynomialRun, FractionOrExponentValueFailsTheIntegerConversion)
{
    RunState state;
    // The sign text is pasted between n and k, so "/" turns the bracket into a division:
    // 1*(1/2)+41 = 41.5. The evaluator accepts this; the integer conversion is what refuses it,
    // after the first two columns have their line.
    const RunOutput fraction = CalculExpression(inputs("1", "1", "/", "2"), state, kPoint); // 1*(1/2)+41
    EXPECT_EQ(failureMessage(fraction), QStringLiteral("'41.5' n'est pas une valeur entière correcte"));
    EXPECT_EQ(sizesOf(fraction), (ColumnSizes{1, 1, 0, 0, 0}));
}

TEST(PolynomialRun, EvaluatorCodeAtFirstNLeavesColumnsEmpty)
{
    RunState state;
    const RunOutput output = CalculExpression(inputs("0", "100", "x"), state, kPoint);
    // A syntax problem is reported through a flag and a code, not as an exception, so failure
    // stays empty. Callers have to look at both to know whether a run completed.
    EXPECT_TRUE(output.evaluatorFailed);
    EXPECT_EQ(output.evaluatorCode, 2);
    EXPECT_FALSE(output.failure);
    // Unlike a failed conversion, an evaluator code stops the step before its expression line is
    // written; only lastExpression shows the text that was refused.
    EXPECT_EQ(sizesOf(output), (ColumnSizes{0, 0, 0, 0, 0}));
    EXPECT_EQ(output.lastExpression, QStringLiteral("0*(0x1)+41"));
    EXPECT_EQ(output.lastValueText, QString());
    EXPECT_TRUE(!output.totals);
}

TEST(PolynomialRun, EvaluatorCodesOneAndThree)
{
    RunState state;
    // Gives 0*(0+(1)+41, with two opening brackets and one closing: code 1.
    const RunOutput unbalanced = CalculExpression(inputs("0", "5", "+("), state, kPoint);
    EXPECT_EQ(unbalanced.evaluatorCode, 1);
    EXPECT_TRUE(unbalanced.evaluatorFailed);
    // Gives 0*(0+1)+%41. The state is the one the stopped run above used, so a new run must not
    // depend on a clean state.
    const RunOutput malformed
        = CalculExpression(inputs("0", "5", "+", "1", "+%"), state, kPoint); // "%" has no place
    EXPECT_EQ(malformed.evaluatorCode, 3);
    EXPECT_TRUE(malformed.evaluatorFailed);
    EXPECT_EQ(column(malformed, RunColumn::Expression).size(), 0);
}

TEST(PolynomialRun, RaisedEvaluationErrorKeepsEarlierLines)
{
    // n^1000 stays finite for n 0 and 1; 2^2000 overflows.
    RunState state;
    const RunOutput output = CalculExpression(inputs("0", "5", "^", "2000"), state, kPoint);
    EXPECT_EQ(failureMessage(output), QStringLiteral("Débordement en virgule flottante"));
    // n = 0 and n = 1 give 41 and 42 and fill all five columns, 42 with dots in the last three.
    // The step for n = 2 raises its error during evaluation, before it adds a line.
    EXPECT_EQ(sizesOf(output), (ColumnSizes{2, 2, 2, 2, 2}));
    EXPECT_EQ(output.lastExpression, QStringLiteral("2*(2^2000)+41"));
    // Still the value of n = 1, while lastExpression already belongs to n = 2: the expression is
    // recorded before evaluation, the value only after it succeeds.
    EXPECT_EQ(output.lastValueText, QStringLiteral("42"));
    EXPECT_FALSE(output.evaluatorFailed);
}

TEST(PolynomialRun, RefusedEditStopsWithEarlierValuesStored)
{
    RunState state;
    // Marker values that differ from the typed 41 and 100, so a store to p or m would show.
    state.p = 7;
    state.m = 9;
    // The order is n, k, p, m, then the signs. The trailing blank makes k invalid, and by then
    // both signs and n are already stored.
    const RunOutput output = CalculExpression(RunInputs{"12", "1 ", "41", "100", "-", "*"}, state, kPoint);
    EXPECT_EQ(failureMessage(output), QStringLiteral("'1 ' n'est pas une valeur entière correcte"));
    EXPECT_EQ(state.Sk, QStringLiteral("-"));
    EXPECT_EQ(state.Sp, QStringLiteral("*"));
    EXPECT_EQ(state.n, 12);
    EXPECT_EQ(state.p, 7); // not reached
    EXPECT_EQ(state.m, 9);
    EXPECT_EQ(sizesOf(output), (ColumnSizes{0, 0, 0, 0, 0}));
    EXPECT_TRUE(output.lastExpression.isEmpty());
    EXPECT_TRUE(!output.totals);
}

TEST(PolynomialRun, SummaryQuotesTheEditsAsTyped)
{
    RunState state;
    // Each text is valid but not in its plain form: leading blanks with a hexadecimal 0, a plus
    // sign, a leading zero. The summary must repeat them unchanged.
    const RunInputs typed{"  $0", "+1", "041", "2", "+", "+"};
    const RunOutput output = CalculExpression(typed, state, kPoint);
    ASSERT_FALSE(output.failure);
    EXPECT_EQ(summaryOf(output, typed, kPoint).mid(0, 6),
              (QStringList{QStringLiteral(" n =   $0 قيمة"), QStringLiteral(" k = +1 قيمة"),
                           QStringLiteral(" رمز k = +"), QStringLiteral(" P = 041 قيمة"),
                           QStringLiteral(" رمز p = +"), QStringLiteral(" m = 2 قيمة")}));
    // The expression is built from the converted numbers, so "  $0", "+1" and "041" appear as 0, 1
    // and 41.
    EXPECT_EQ(column(output, RunColumn::Expression).lineText(0), QStringLiteral("0*(0+1)+41"));
}

// The columns held as numbers write, line for line, the texts the run is described to write: the
// initial inputs, the largest range whose values fit 32 bits, and runs that end part-way.
struct EquivalenceRow {
    const char* name;
    RunInputs inputs;
    bool completes; // false: the run ends part-way
};

void PrintTo(const EquivalenceRow& row, std::ostream* out) { *out << row.name; }

class ColumnTexts : public ::testing::TestWithParam<EquivalenceRow> { };

TEST_P(ColumnTexts, MatchTheTextsOfEachStep)
{
    const EquivalenceRow row = GetParam();
    RunState state;
    const RunOutput output = CalculExpression(row.inputs, state, kPoint);
    // Both ways of stopping count as incomplete, because an evaluator code leaves failure empty.
    EXPECT_EQ(!output.failure && !output.evaluatorFailed, row.completes);
    // The expected texts come from the same typed inputs and end where the run should end, so
    // partial runs are compared line by line too.
    const test::RunTexts expected = test::runTexts(row.inputs, kPoint);
    for (RunColumn which :
         {RunColumn::Expression, RunColumn::Value, RunColumn::Prime, RunColumn::Index, RunColumn::Distance}) {
        const QStringList actual = column(output, which).toStringList();
        // Equal sizes must be certain before the loop indexes both lists with one line number.
        ASSERT_EQ(actual.size(), expected.column(which).size()) << int(which);
        for (qsizetype line = 0; line < actual.size(); ++line)
            ASSERT_EQ(actual[line], expected.column(which)[line])
                << "column " << int(which) << " line " << line;
    }
    // A run's five columns hold about four bytes a line (a chunk of 64 KiB may stand partly unused).
    const qsizetype lines = column(output, RunColumn::Value).size();
    // On a short run a partly used chunk would dominate: 64 KiB over 101 lines is about 649 bytes
    // a line. The full 32-bit range, with 92,680 lines, may use at most about 741,000 bytes.
    if (lines > 10'000) {
        EXPECT_LT(double(output.columns->memoryBytes()) / double(lines), 8.0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, ColumnTexts, ::testing::Values(
    EquivalenceRow{"initial_inputs", RunInputs{}, true},
    // n -46340..46339 of n(n+1)+41: 92,680 lines, values up to 2147441981, the most negative
    // distance and the ten-digit ones.
    EquivalenceRow{"full_32bit_range", inputs("-46340", "46339"), true},
    EquivalenceRow{"value_beyond_32_bits", inputs("46330", "50000"), false},
    EquivalenceRow{"fraction_value", inputs("1", "5", "/", "2"), false},
    EquivalenceRow{"overflow_at_n_2", inputs("0", "5", "^", "2000"), false},
    EquivalenceRow{"evaluator_code", inputs("0", "5", "x"), false},
    EquivalenceRow{"negative_values", inputs("-20", "20", "-", "7", "-", "100"), true},
    // n*(n*0)-0: zero for every n, negative zero for negative n.
    EquivalenceRow{"zero_values", inputs("-3", "3", "*", "0", "-", "0"), true},
    // n*(n+1)+0*41 is prime (2) only at n -2 and 1: the first prime's distance comes from the
    // mark kept for its block, four blocks of 4096 lines after the start.
    EquivalenceRow{"two_primes_far_from_the_start", inputs("-20000", "20000", "+", "1", "+0*"), true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
