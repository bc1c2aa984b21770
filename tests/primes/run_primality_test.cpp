// The run's primality by the sieve gives every line the verdict IsPrime gives its value text:
// whole runs (the full 32-bit range, random constants and signs, sign texts the sieve leaves
// alone), and the guard that sends a value other than f(n) to IsPrime.
#include "primes/number_routines.h"
#include "primes/polynomial_run.h"
#include "primes/run_primality.h"

#include "platform/int_text.h"

#include <gtest/gtest.h>

#include <random>

using namespace qimtara;
using namespace qimtara::primes;

namespace {

// Every line of the prime column against IsPrime of the line's value text; returns the primes.
qsizetype checkEveryLine(const RunInputs& inputs)
{
    RunState state;
    const RunOutput output = CalculExpression(inputs, state, expression::FormatSettings{u'.'});
    EXPECT_FALSE(output.failure);
    const LineSource& values = output.columns->column(RunColumn::Value);
    const LineSource& primeColumn = output.columns->column(RunColumn::Prime);
    EXPECT_EQ(primeColumn.size(), values.size());
    qsizetype primes = 0;
    for (qsizetype line = 0; line < values.size(); ++line) {
        const QString valueText = values.lineText(line);
        const qint32 value = StrToInt(valueText);
        const bool prime = value >= 0 && IsPrime(quint32(value));
        const QString expected = prime ? valueText : QStringLiteral("...");
        if (primeColumn.lineText(line) != expected) {
            ADD_FAILURE() << "line " << line << " of "
                          << output.columns->column(RunColumn::Expression).lineText(line).toStdString()
                          << ": " << primeColumn.lineText(line).toStdString();
            break;
        }
        primes += prime;
    }
    return primes;
}

struct RunRow {
    const char* name;
    RunInputs inputs;
    qsizetype lines;
};

void PrintTo(const RunRow& row, std::ostream* out) { *out << row.name; }

class RunVerdicts : public ::testing::TestWithParam<RunRow> { };

TEST_P(RunVerdicts, EveryLineAsIsPrimeSaysOfItsValue)
{
    const RunRow& row = GetParam();
    checkEveryLine(row.inputs);
    RunState state;
    EXPECT_EQ(CalculExpression(row.inputs, state, {}).columns->column(RunColumn::Value).size(), row.lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Runs, RunVerdicts, ::testing::Values(
    // The widest range of n(n+1)+41 whose values fit 32 bits.
    RunRow{"Full32BitRange", RunInputs{"-46340", "1", "41", "46339", "+", "+"}, 92'680},
    RunRow{"NegativeValuesAroundTheVertex", RunInputs{"-3000", "17", "1000", "3000", "-", "-"}, 6'001},
    RunRow{"NegativeConstants", RunInputs{"-2000", "-9", "-41", "2000", "-", "-"}, 4'001},
    // Sign texts that are not a lone "+" or "-" keep every line on IsPrime.
    RunRow{"ProductSign", RunInputs{"-2000", "3", "41", "2000", "*", "+"}, 4'001},
    RunRow{"DoubledSign", RunInputs{"-2000", "3", "41", "2000", "+", "--"}, 4'001}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(RunVerdicts, RandomConstantsAndSigns)
{
    std::mt19937 random(46'341); // fixed seed: a failure can be replayed
    std::uniform_int_distribution<qint32> k(-10'000, 10'000), p(-900'000'000, 900'000'000), sign(0, 1);
    for (int draw = 0; draw < 8; ++draw) {
        // |n (n +- k)| <= 30000 * 40000 and |p| < 9e8 keep every value within 32 bits.
        const RunInputs inputs{"-30000", QString::number(k(random)), QString::number(p(random)),
                               "30000",  sign(random) ? "+" : "-",   sign(random) ? "+" : "-"};
        checkEveryLine(inputs);
        if (testing::Test::HasFailure())
            return;
    }
}

struct GuardRow {
    const char* name;
    qint64 n;
    qint32 value; // what the line's value text gave
    bool prime;
};

void PrintTo(const GuardRow& row, std::ostream* out) { *out << row.name; }

class RunPrimalityGuard : public ::testing::TestWithParam<GuardRow> { };

// Over n(n+1)+41, n = 0..100: a value that is not f(n) is judged by itself, never by the sieve.
TEST_P(RunPrimalityGuard, JudgesTheValueItIsGiven)
{
    RunPrimality primality(0, 100, 1, 41, u"+", u"+");
    EXPECT_EQ(primality.isPrime(GetParam().n, GetParam().value), GetParam().prime);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, RunPrimalityGuard, ::testing::Values(
    GuardRow{"ValueIsF", 39, 1601, true},                // 39 * 40 + 41
    GuardRow{"CompositeF", 40, 1681, false},             // 41^2
    GuardRow{"PrimeOtherThanCompositeF", 40, 1693, true}, // f(40) = 1681, but the text said 1693
    GuardRow{"CompositeOtherThanPrimeF", 39, 1603, false}, // 7 * 229 where f(39) = 1601
    GuardRow{"NegativeValue", 1, -43, false},
    GuardRow{"LastN", 100, 10'141, true}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
