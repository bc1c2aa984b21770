// The number text format: writing with both separators, the reading rules and their refusals.
#include "expression/number_format.h"
#include "expression_test_support.h"
#include "test_row_names.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <numbers>

using namespace qimtara;
using namespace qimtara::expression;
using namespace qimtara::expression::testing;

namespace {

const FormatSettings kPoint{u'.'};
const FormatSettings kComma{u','};

struct Written {
    double value;
    const char16_t* point; // with "." as the separator
    const char16_t* comma; // with ","
};

class FloatToStrTable : public ::testing::TestWithParam<Written> { };

TEST_P(FloatToStrTable, WritesBothSeparators)
{
    const Written row = GetParam();
    EXPECT_EQ(shown(FloatToStr(row.value, kPoint)), shown(text(row.point)));
    EXPECT_EQ(shown(FloatToStr(row.value, kComma)), shown(text(row.comma)));
}

// Texts worked out by hand from the rule: 18 digits to nearest, half-up to 15, fixed for
// exponents -3..15 (with |v| = 0.d1d2... x 10^X), otherwise exponent notation.
// clang-format off
const Written kWritten[] = {
    Written{71, u"71", u"71"},
    Written{-45, u"-45", u"-45"},
    Written{0.5, u"0.5", u"0,5"},
    Written{2.5, u"2.5", u"2,5"},
    Written{1.0 / 3, u"0.333333333333333", u"0,333333333333333"},
    Written{2.0 / 3, u"0.666666666666667", u"0,666666666666667"},
    Written{1e15, u"1E15", u"1E15"},
    Written{1.5e17, u"1.5E17", u"1,5E17"},
    Written{1e-4, u"0.0001", u"0,0001"},
    Written{1e-5, u"1E-5", u"1E-5"},
    Written{2e-5, u"2E-5", u"2E-5"},
    Written{std::numbers::pi, u"3.14159265358979", u"3,14159265358979"},
    Written{0.0, u"0", u"0"},
    Written{-0.0, u"0", u"0"},
    Written{123456789012345, u"123456789012345", u"123456789012345"},
    Written{1234567890123456, u"1.23456789012346E15", u"1,23456789012346E15"},
    Written{999999999999999.875, u"1E15", u"1E15"},        // the carry raises the exponent
    Written{100000000000000.5, u"100000000000001", u"100000000000001"}, // half-up, not half-even
    Written{0.00012345, u"0.00012345", u"0,00012345"},
    Written{0.1 + 0.2, u"0.3", u"0,3"},
    Written{-1.5e-7, u"-1.5E-7", u"-1,5E-7"},
    Written{1e100, u"1E100", u"1E100"},
    Written{DBL_MAX, u"1.79769313486232E308", u"1,79769313486232E308"},
    Written{-DBL_MAX, u"-1.79769313486232E308", u"-1,79769313486232E308"},
    Written{4.9406564584124654e-324, u"4.94065645841247E-324", u"4,94065645841247E-324"},
    Written{2147483647, u"2147483647", u"2147483647"},
    Written{-2147483648.0, u"-2147483648", u"-2147483648"}};
INSTANTIATE_TEST_SUITE_P(Table, FloatToStrTable, ::testing::ValuesIn(kWritten),
                         row_names::namedByText(kWritten, &Written::point));
// clang-format on

TEST(FloatToStr, OtherSeparatorIsUsedAsGiven)
{
    EXPECT_EQ(shown(FloatToStr(2.5, FormatSettings{QChar(0x066B)})), shown(text(u"2\u066B5")));
}

struct Read {
    const char16_t* text;
    double value;
};

class StrToFloatAccepted : public ::testing::TestWithParam<Read> { };

TEST_P(StrToFloatAccepted, ReadsValue)
{
    const Read row = GetParam();
    EXPECT_EQ(StrToFloat(text(row.text), kPoint), row.value) << shown(text(row.text));
}

// clang-format off
const Read kAccepted[] = {
    Read{u"5", 5}, Read{u" 5", 5}, Read{u"5 ", 5}, Read{u"  -1.5E2  ", -150}, Read{u"+5", 5},
    Read{u"-5", -5}, Read{u"5.", 5}, Read{u".5", 0.5}, Read{u".", 0}, Read{u"-.", 0}, Read{u"1E", 1},
    Read{u"1E+", 1}, Read{u"1e3", 1000}, Read{u"1E+3", 1000}, Read{u"1E-3", 0.001}, Read{u".5e1", 5},
    Read{u"0.333333333333333", 0.333333333333333}, Read{u"000000000000000000000000001", 1},
    Read{u"12345678901234567890", 12345678901234567890.0},
    Read{u"1.7976931348623157E308", DBL_MAX},
    Read{u"1E0000000000000000000000005", 1e5}, // leading zeros keep the magnitude below 500
    Read{u"1E-400", 0},                        // too small for a double: no error
    Read{u"1E-4999", 0},                       // too small even for extended precision
    Read{u"-2147483648", -2147483648.0}};
INSTANTIATE_TEST_SUITE_P(Table, StrToFloatAccepted, ::testing::ValuesIn(kAccepted),
                         row_names::namedByText(kAccepted, &Read::text));
// clang-format on

TEST(StrToFloat, OnlyTheSettingsSeparatorCounts)
{
    EXPECT_EQ(StrToFloat(u"2,5", kComma), 2.5);
    EXPECT_EQ(raisedBy([] { StrToFloat(u"2.5", kComma); }).kind, "ConvertError");
    EXPECT_EQ(raisedBy([] { StrToFloat(u"2,5", kPoint); }).kind, "ConvertError");
    EXPECT_EQ(raisedBy([] { StrToFloat(u"1,000.5", kPoint); }).kind, "ConvertError");
}

class StrToFloatRefused : public ::testing::TestWithParam<const char16_t*> { };

TEST_P(StrToFloatRefused, RaisesConversionErrorNamingTheText)
{
    const QString refused = text(GetParam());
    const Raised raised = raisedBy([&] { StrToFloat(refused, kPoint); });
    EXPECT_EQ(raised.kind, "ConvertError") << shown(refused);
    EXPECT_EQ(raised.message,
              QStringLiteral("'%1' n'est pas une valeur en virgule flottante correcte").arg(refused));
}

// clang-format off
const char16_t* const kRefused[] = {
    u"", u" ", u"+", u"-", u"E5", u"e", u"1.2.3", u"--5", u"+-5", u"5 5", u"1E5.5", u"\t5", u"5\t",
    u"1_000", u"0x10", u"1E+-3", u"inf", u"nan", u"INF", u"\u0661", u"5\u00A0", u"E+1",
    u"1E5000",    // a digit is left once the exponent's magnitude has reached 500
    u"0E50000",
    u"1E4999"};   // beyond the extended range
INSTANTIATE_TEST_SUITE_P(Table, StrToFloatRefused, ::testing::ValuesIn(kRefused),
                         row_names::namedByText(kRefused));

TEST(StrToFloat, ValueBeyondDoubleRangeOverflows)
{
    for (const char16_t* big : {u"1E400", u"-1E4000", u"1.8E308"}) {
        const Raised raised = raisedBy([&] { StrToFloat(text(big), kPoint); });
        // clang-format on
        EXPECT_EQ(raised.kind, "OverflowError") << shown(text(big));
        EXPECT_EQ(raised.message, QStringLiteral("Débordement en virgule flottante"));
    }
}

TEST(StrToFloat, ReadsBackWhatFloatToStrWrites)
{
    // Any 15-digit text is read to the double whose text it is again.
    for (double value :
         {1.0 / 3, 2.0 / 3, std::numbers::pi, 1e-5, 1.5e17, 123.456, -9.87654321e-200, 6.02e23}) {
        const QString written = FloatToStr(value, kComma);
        EXPECT_EQ(FloatToStr(StrToFloat(written, kComma), kComma), written);
    }
}

} // namespace
