// The evaluation core on flat texts: ordering, arithmetic, failures and unsupported texts.
#include "expression/evaluation_core.h"
#include "expression_test_support.h"
#include "test_row_names.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace qimtara;
using namespace qimtara::expression;
using namespace qimtara::expression::testing;

namespace {

struct CoreRow {
    const char16_t* text;
    const char16_t* value; // the result written with FloatToStr
    QChar separator = u'.';
};

void PrintTo(const CoreRow& row, std::ostream* out) { *out << shown(text(row.text)); }

class CoreValues : public ::testing::TestWithParam<CoreRow> { };

TEST_P(CoreValues, EvaluatesFlatText)
{
    const CoreRow row = GetParam();
    const FormatSettings settings{row.separator};
    EvaluationCore core(settings);
    const double value = core.Evalu_exp(std::u16string_view(row.text));
    EXPECT_EQ(shown(FloatToStr(value, settings)), shown(text(row.value)));
}

// Values worked out by hand from the ordering rules: a "-" after anything but a digit starts a
// number, strict-then-equal popping (left-associative "^"), "^" of a base <= 0 is 1.
// clang-format off
const CoreRow kCoreValues[] = {
    CoreRow{u"5+1", u"6"}, CoreRow{u"5*6+41", u"71"}, CoreRow{u"2*-2-41", u"-45"}, CoreRow{u"2-3-4", u"-5"},
    CoreRow{u"6/2*3", u"9"}, CoreRow{u"2+3*4", u"14"}, CoreRow{u"2*3^2", u"18"}, CoreRow{u"2^3^2", u"64"},
    CoreRow{u"-3+1", u"-2"}, CoreRow{u"5--3", u"8"}, CoreRow{u"5*-3", u"-15"}, CoreRow{u"2^-1", u"0.5"},
    CoreRow{u"0^5", u"1"}, CoreRow{u"-2^2", u"1"}, CoreRow{u"-2^-0.5", u"1"}, CoreRow{u"10^15", u"1E15"},
    CoreRow{u"2^0.5", u"1.4142135623731"}, CoreRow{u"s0+c0", u"1"}, CoreRow{u"sc0", u"0.841470984807897"},
    CoreRow{u"q16", u"4"}, CoreRow{u"l100", u"2"}, CoreRow{u"o1", u"0"}, CoreRow{u"p0", u"1"},
    CoreRow{u"t0", u"0"}, CoreRow{u"n1*4", u"3.14159265358979"}, CoreRow{u"r1*2", u"3.14159265358979"},
    CoreRow{u"m-1", u"3.14159265358979"}, CoreRow{u"1E3+1", u"1001"}, CoreRow{u"1E-5*2", u"2E-5"},
    CoreRow{u"1.5E+3", u"1500"}, CoreRow{u"5 + 3", u"8"}, CoreRow{u"0.5^10000", u"0"},
    CoreRow{u"1E-300*1E-300", u"0"}, CoreRow{u"2,5*2", u"5", u','}, CoreRow{u"5ABC", u"5"},
    CoreRow{u"2\u066B5*2", u"5", QChar(0x066B)}, // the settings' separator is a number character
    CoreRow{u"1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"
            u"+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1"
            u"+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1+1", u"128"}}; // 255 tokens and "z"
INSTANTIATE_TEST_SUITE_P(Table, CoreValues, ::testing::ValuesIn(kCoreValues),
                         row_names::namedByText(kCoreValues, &CoreRow::text));

TEST(EvaluationCore, PowerIsExactForPowersOfTen)
{
    EvaluationCore core(FormatSettings{});
    // clang-format on
    EXPECT_EQ(core.Evalu_exp(u"10^15"), 1e15);
    EXPECT_EQ(core.Evalu_exp(u"2^0.5"), std::sqrt(2.0));
}

struct FailureRow {
    const char16_t* text;
    const char* kind;
    const char16_t* message;
    QChar separator = u'.';
};

void PrintTo(const FailureRow& row, std::ostream* out) { *out << shown(text(row.text)); }

class CoreFailures : public ::testing::TestWithParam<FailureRow> { };

TEST_P(CoreFailures, RaisesWithMessage)
{
    const FailureRow row = GetParam();
    EvaluationCore core(FormatSettings{row.separator});
    const Raised raised = raisedBy([&] { core.Evalu_exp(std::u16string_view(row.text)); });
    EXPECT_EQ(raised.kind, row.kind);
    EXPECT_EQ(shown(raised.message), shown(text(row.message)));
}

constexpr const char16_t* kZero = u"Division par zéro en virgule flottante";
constexpr const char16_t* kInvalid = u"Opération en virgule flottante incorrecte";
constexpr const char16_t* kOverflow = u"Débordement en virgule flottante";

// clang-format off
const FailureRow kCoreFailures[] = {
    FailureRow{u"1.2.3+1", "ConvertError", u"'1.2.3' n'est pas une valeur en virgule flottante correcte"},
    FailureRow{u"--5", "ConvertError", u"'--5' n'est pas une valeur en virgule flottante correcte"},
    FailureRow{u"E+1", "ConvertError", u"'E+1' n'est pas une valeur en virgule flottante correcte"},
    FailureRow{u"2,5*2", "ConvertError", u"'2,5' n'est pas une valeur en virgule flottante correcte"},
    FailureRow{u"2.5*2", "ConvertError", u"'2.5' n'est pas une valeur en virgule flottante correcte", u','},
    FailureRow{u"1/0", "ZeroDivideError", kZero}, FailureRow{u"-1/0", "ZeroDivideError", kZero},
    FailureRow{u"l0", "ZeroDivideError", kZero}, FailureRow{u"o0", "ZeroDivideError", kZero},
    FailureRow{u"0/0", "InvalidOpError", kInvalid}, FailureRow{u"q-4", "InvalidOpError", kInvalid},
    FailureRow{u"l-1", "InvalidOpError", kInvalid}, FailureRow{u"o-1", "InvalidOpError", kInvalid},
    FailureRow{u"r2", "InvalidOpError", kInvalid}, FailureRow{u"m-2", "InvalidOpError", kInvalid},
    FailureRow{u"p1000", "OverflowError", kOverflow}, FailureRow{u"1E308*10", "OverflowError", kOverflow},
    FailureRow{u"1E308+1E308", "OverflowError", kOverflow}, FailureRow{u"1/1E-320", "OverflowError", kOverflow},
    FailureRow{u"2^10000", "OverflowError", kOverflow}, FailureRow{u"1E400", "OverflowError", kOverflow}};
INSTANTIATE_TEST_SUITE_P(Table, CoreFailures, ::testing::ValuesIn(kCoreFailures),
                         row_names::namedByText(kCoreFailures, &FailureRow::text));
// clang-format on

class CoreMalformed : public ::testing::TestWithParam<std::u16string> { };

TEST_P(CoreMalformed, RefusedWithoutOverrun)
{
    EvaluationCore core(FormatSettings{});
    EXPECT_THROW(core.Evalu_exp(GetParam()), MalformedExpression)
        << shown(QString::fromStdU16String(GetParam()));
}

std::u16string repeated(std::u16string_view piece, int times)
{
    std::u16string out;
    for (int index = 0; index < times; ++index)
        out += piece;
    return out;
}

// Texts the core does not support: missing operands, no number, characters without a priority,
// the bottom marker inside the text, one token more than the arrays hold.
// clang-format off
const std::vector<std::u16string> kMalformedTexts = {
    u"", u" ", u"+5", u"*5", u"/5", u"5**2", u"-s1", u"5 - 3", u"sq4", u"s", u"\t5", u"5|2", u"5~2",
    u"5%2", u"\u00E9", u"5\u0661", u"{5}", repeated(u"1+", 127) + u"1 ", repeated(u"s", 300) + u"1",
    repeated(u"1", 2000) + repeated(u"+", 300)};
INSTANTIATE_TEST_SUITE_P(Table, CoreMalformed, ::testing::ValuesIn(kMalformedTexts),
                         row_names::namedByText(kMalformedTexts));
// clang-format on

TEST(EvaluationCore, FailureLeavesNoTraceForTheNextCall)
{
    EvaluationCore core(FormatSettings{});
    EXPECT_THROW(core.Evalu_exp(repeated(u"s", 300)), MalformedExpression);
    EXPECT_THROW(core.Evalu_exp(u"1/0"), ZeroDivideError);
    EXPECT_EQ(core.Evalu_exp(u"5*6+41"), 71);
}

} // namespace
