// The narrow-text codecs against characters whose code points are known from the code pages' charts.
#include "reference/code_page.h"

#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

struct CodePageCase {
    const char* name;
    int codePage;
    unsigned char byte;
    char16_t character;
};

class CodePageTest : public ::testing::TestWithParam<CodePageCase> { };

TEST_P(CodePageTest, DecodesAndEncodesTheByte)
{
    const CodePageCase c = GetParam();
    const char byte = char(c.byte);
    const QString text = decodeNarrow(QByteArrayView(&byte, 1), c.codePage);
    ASSERT_EQ(text.size(), 1);
    EXPECT_EQ(text[0].unicode(), c.character);
    EXPECT_EQ(encodeNarrow(text, c.codePage), QByteArray(1, byte));
}

// Values from the Windows code page charts (cp1252, cp1256).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Charts, CodePageTest,
    ::testing::Values(CodePageCase { "Cp1252LetterA", 1252, 0x41, u'A' },
        CodePageCase { "Cp1252EuroSign", 1252, 0x80, 0x20AC },
        CodePageCase { "Cp1252CCedilla", 1252, 0xE7, 0x00E7 },
        CodePageCase { "Cp1252YDiaeresis", 1252, 0x9F, 0x0178 },
        CodePageCase { "Cp1252UnassignedByte", 1252, 0x81, 0x0081 },
        CodePageCase { "Cp1256Alef", 1256, 0xC7, 0x0627 }, CodePageCase { "Cp1256Lam", 1256, 0xE1, 0x0644 },
        CodePageCase { "Cp1256ArabicComma", 1256, 0xA1, 0x060C },
        CodePageCase { "Cp1256YehBarree", 1256, 0xFF, 0x06D2 },
        CodePageCase { "Cp1256EAcute", 1256, 0xE9, 0x00E9 }),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks)
{
    EXPECT_EQ(encodeNarrow(u"a\u0627b", 1252), QByteArray("a?b"));
    EXPECT_EQ(encodeNarrow(u"\u00E9", 1256), QByteArray("\xE9"));
}

TEST(CodePage, LocaleIdsPickTheirAnsiPage)
{
    EXPECT_EQ(codePageForLcid(1033), 1252); // English (United States)
    EXPECT_EQ(codePageForLcid(2057), 1252); // English (United Kingdom)
    EXPECT_EQ(codePageForLcid(0x0401), 1256); // Arabic (Saudi Arabia)
    EXPECT_EQ(codePageForLcid(0x1401), 1256); // Arabic (Algeria)
    EXPECT_EQ(codePageForLcid(0), 1252);
}

} // namespace
