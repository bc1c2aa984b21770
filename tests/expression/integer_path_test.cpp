// The integer path against the stages: which texts it takes, and that wherever it answers, the
// stages (Eval with the path off) give code 0 and the very same double.
#include "expression/evaluator.h"
#include "expression/integer_path.h"
#include "expression_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace qimtara;
using namespace qimtara::expression;
using namespace qimtara::expression::testing;

namespace {

struct StagesResult {
    bool evaluated = false; // code 0 and no error raised
    double value = 0;
};

StagesResult throughTheStages(std::u16string_view text)
{
    Evaluator stages(FormatSettings{u'.'}, false);
    StagesResult out;
    int code = -1;
    const Raised raised
        = raisedBy([&] { stages.Eval(QStringView(text.data(), qsizetype(text.size())), out.value, code); });
    out.evaluated = raised.kind == "none" && code == kEvaluated;
    return out;
}

bool sameDouble(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::u16string repeated(std::u16string_view piece, int count, std::u16string_view last = {})
{
    std::u16string out;
    for (int index = 0; index < count; ++index)
        out += piece;
    return out += last;
}

struct PathRow {
    const char* name;
    std::u16string text;
    bool taken; // whether the integer path answers
};

void PrintTo(const PathRow& row, std::ostream* out) { *out << row.name; }

class IntegerPath : public ::testing::TestWithParam<PathRow> { };

TEST_P(IntegerPath, TakesItsTextsAndAgreesWithTheStages)
{
    const PathRow& row = GetParam();
    const auto value = evaluateWholeNumbers(row.text, u'.');
    ASSERT_EQ(value.has_value(), row.taken);
    if (!value)
        return;
    const StagesResult stages = throughTheStages(row.text);
    ASSERT_TRUE(stages.evaluated);
    EXPECT_TRUE(sameDouble(*value, stages.value)) << *value << " against " << stages.value;
}

// The refused rows are texts the stages read in their own way: joined value texts (2(3+1) is 24),
// a sign before a bracket or another sign, a zero whose sign only doubles carry, values where
// doubles round, more tokens than the core holds (code 3), anything but digits, + - * and brackets.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, IntegerPath, ::testing::Values(
    PathRow{"RunText", u"2*(2+1)+41", true},
    PathRow{"RunTextNegative", u"-46340*(-46340+1)+41", true},
    PathRow{"RunTextMinusSigns", u"5*(5--3)--41", true},
    PathRow{"SubtractionLeftToRight", u"2-3-4", true},
    PathRow{"Precedence", u"2+3*4-5*6", true},
    PathRow{"SignAfterOperator", u"5*-3", true},
    PathRow{"NegativeGroupAfterMinus", u"1-(0-2)", true},
    PathRow{"NegativeGroupFirst", u"(0-3)-1", true},
    PathRow{"NestedGroups", u"((1+2)*(3+4))", true},
    PathRow{"SquareAndCurly", u"[2+3]*{4}", true},
    PathRow{"LeadingZeros", u"007*2", true},
    PathRow{"TwoToThe53", u"562949953421312*16", true},
    PathRow{"FifteenDigitGroup", u"(999999999999999)*1", true},
    PathRow{"MostTokens", repeated(u"1+", 127, u"1"), true},
    PathRow{"DeepestLevel", repeated(u"(", 31) + u"7" + repeated(u")", 31), true},
    PathRow{"JoinedGroup", u"2(3+1)", false},
    PathRow{"JoinedGroups", u"(5)(3)", false},
    PathRow{"GroupThenDigit", u"(1+1)5", false},
    PathRow{"SignBeforeBracket", u"-(2)", false},
    PathRow{"ThreeMinusSigns", u"5---3", false},
    PathRow{"LeadingPlus", u"+5", false},
    PathRow{"TrailingOperator", u"5*", false},
    PathRow{"EmptyGroup", u"5+()", false},
    PathRow{"Unbalanced", u"(5+1", false},
    PathRow{"Misordered", u")5(", false},
    PathRow{"ZeroResult", u"3-3", false},
    PathRow{"NegativeZeroProduct", u"0*-5", false},
    PathRow{"BeyondTwoToThe53", u"562949953421312*16+1", false},
    PathRow{"GroupOfSixteenDigits", u"(999999999999999+1)*1", false},
    PathRow{"SixteenDigitNumber", u"1234567890123456", false},
    PathRow{"TooManyTokens", repeated(u"1+", 128, u"1"), false},
    PathRow{"TooDeep", repeated(u"(", 32) + u"7" + repeated(u")", 32), false},
    PathRow{"Spaces", u"5 + 3", false},
    PathRow{"Division", u"6/2", false},
    PathRow{"Fraction", u"1.5*2", false},
    PathRow{"Exponent", u"1E3+1", false},
    PathRow{"Name", u"SQRT(4)", false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(IntegerPath, RefusesEverythingWhenTheSeparatorIsOneOfItsCharacters)
{
    EXPECT_TRUE(evaluateWholeNumbers(u"2*(2+1)+41", u','));
    for (char16_t separator : {u'-', u'+', u'*', u'5', u'('})
        EXPECT_FALSE(evaluateWholeNumbers(u"2*(2+1)+41", separator)) << char(separator);
}

// Random texts over the path's characters: wherever the path answers, the stages agree.
TEST(IntegerPath, AgreesWithTheStagesOnRandomTexts)
{
    std::mt19937 random(53); // fixed seed: a failure can be replayed
    const std::u16string alphabet = u"0123456789+-*()-*()";
    std::uniform_int_distribution<size_t> character(0, alphabet.size() - 1), length(1, 24);
    int answered = 0;
    for (int draw = 0; draw < 200'000; ++draw) {
        std::u16string text(length(random), u' ');
        for (char16_t& c : text)
            c = alphabet[character(random)];
        const auto value = evaluateWholeNumbers(text, u'.');
        if (!value)
            continue;
        ++answered;
        const StagesResult stages = throughTheStages(text);
        ASSERT_TRUE(stages.evaluated && sameDouble(*value, stages.value))
            << shown(QString::fromStdU16String(text)) << ": " << *value << " against " << stages.value;
    }
    EXPECT_GT(answered, 10'000); // the draws reach the path often enough to mean something
}

} // namespace
