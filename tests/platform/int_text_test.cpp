// Integer text conversion: every accepted form and every refusal.
#include "platform/errors.h"
#include "platform/int_text.h"
#include "test_row_names.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qimtara;

namespace {

struct Accepted {
    const char16_t* text;
    qint32 value;
};

class IntTextAccepted : public ::testing::TestWithParam<Accepted> { };

TEST_P(IntTextAccepted, ReadsValue)
{
    const Accepted row = GetParam();
    const auto value = tryStrToInt(QString::fromUtf16(row.text));
    ASSERT_TRUE(value.has_value()) << QString::fromUtf16(row.text).toStdString();
    EXPECT_EQ(*value, row.value) << QString::fromUtf16(row.text).toStdString();
}

// clang-format off
const Accepted kAccepted[] = {
    Accepted{u"0", 0}, Accepted{u"41", 41}, Accepted{u"-41", -41}, Accepted{u"+5", 5},
    Accepted{u"  +5", 5}, Accepted{u"   -7", -7}, Accepted{u"007", 7}, Accepted{u"-0", 0},
    Accepted{u"2147483647", 2147483647}, Accepted{u"-2147483648", -2147483647 - 1},
    Accepted{u"0000000000002147483647", 2147483647},
    Accepted{u"$1F", 31}, Accepted{u"x1f", 31}, Accepted{u"X1F", 31}, Accepted{u"0x1F", 31},
    Accepted{u"0X1f", 31}, Accepted{u"-$10", -16}, Accepted{u"+$10", 16},
    Accepted{u"$FFFFFFFF", -1}, Accepted{u"-$FFFFFFFF", 1}, Accepted{u"$80000000", -2147483647 - 1},
    Accepted{u"-$80000000", -2147483647 - 1}, Accepted{u"$000000000FF", 255},
    Accepted{u"$7FFFFFFF", 2147483647}};
INSTANTIATE_TEST_SUITE_P(Table, IntTextAccepted, ::testing::ValuesIn(kAccepted),
                         row_names::namedByText(kAccepted, &Accepted::text));
// clang-format on

class IntTextRefused : public ::testing::TestWithParam<const char16_t*> { };

TEST_P(IntTextRefused, RaisesConversionError)
{
    const QString text = QString::fromUtf16(GetParam());
    EXPECT_FALSE(tryStrToInt(text).has_value()) << text.toStdString();
    try {
        StrToInt(text);
        FAIL() << "accepted " << text.toStdString();
    } catch (const ConvertError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    }
}

// clang-format off
const char16_t* const kRefused[] = {
    u"", u" ", u"+", u"-", u"5 ", u"\t5", u"--5", u"+-5", u"- 5", u"1.0", u"1E3", u"2147483648",
    u"-2147483649", u"99999999999", u"$", u"0x", u"x", u"$G", u"$123456789", u"0x1 ", u"12a",
    u"\u0661", u"5\u00A0"};
INSTANTIATE_TEST_SUITE_P(Table, IntTextRefused, ::testing::ValuesIn(kRefused),
                         row_names::namedByText(kRefused));
// clang-format on

TEST(IntToStr, PlainDecimal)
{
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(-45), QStringLiteral("-45"));
    EXPECT_EQ(IntToStr(-2147483648LL), QStringLiteral("-2147483648"));
    // Short and long texts, the 64-bit extremes included.
    EXPECT_EQ(IntToStr(7), QStringLiteral("7"));
    EXPECT_EQ(IntToStr(10), QStringLiteral("10"));
    EXPECT_EQ(IntToStr(-100), QStringLiteral("-100"));
    EXPECT_EQ(IntToStr(1'000'000'007), QStringLiteral("1000000007"));
    EXPECT_EQ(IntToStr(std::numeric_limits<qint64>::max()), QStringLiteral("9223372036854775807"));
    EXPECT_EQ(IntToStr(std::numeric_limits<qint64>::min()), QStringLiteral("-9223372036854775808"));
}

} // namespace
