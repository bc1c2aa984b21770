// The names given to table rows that are just texts: spelling, cutting, and duplicates told apart.
#include "test_row_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qimtara::row_names;

namespace {

TEST(RowNames, SpellsTheTextAsAName)
{
    EXPECT_EQ(nameFromText(u""), "Empty");
    EXPECT_EQ(nameFromText(u"abcXYZ019"), "abcXYZ019");
    EXPECT_EQ(nameFromText(u"-5*(2+1)/3.5 "), "Minus5TimesOpen2Plus1CloseOver3Point5Space");
    EXPECT_EQ(nameFromText(u"\t$\u0661_"), "U0009U0024U0661U005F");
    EXPECT_EQ(nameFromText("5\xA0"), "5U00A0"); // narrow texts are Latin-1
}

TEST(RowNames, CutsLongTexts)
{
    const std::string longest(kLongestName, 'a');
    EXPECT_EQ(nameFromText(std::u16string(kLongestName, u'a')), longest);
    EXPECT_EQ(nameFromText(std::u16string(kLongestName + 1, u'a')), longest + "Etc");
    std::string pluses; // twelve "Plus" fill the longest name
    for (int count = 0; count < 12; ++count)
        pluses += "Plus";
    EXPECT_EQ(nameFromText(std::u16string(1000, u'+')), pluses + "Etc");
}

TEST(RowNames, IndexOnlyOnRowsThatShareAName)
{
    const std::vector<std::u16string> rows = {u"1", u"x", u"1", u"+", u"Plus", u""};
    EXPECT_EQ(namesFromTexts(rows),
              (std::vector<std::string>{"1_0", "x", "1_2", "Plus_3", "Plus_4", "Empty"}));
}

struct Row {
    const char16_t* text;
    int value;
};

TEST(RowNames, GeneratorNamesEachRowByItsIndex)
{
    const Row rows[] = {{u"-1", 1}, {u"2", 2}};
    const auto name = namedByText(rows, &Row::text);
    EXPECT_EQ(name(testing::TestParamInfo<Row>(rows[0], 0)), "Minus1");
    EXPECT_EQ(name(testing::TestParamInfo<Row>(rows[1], 1)), "2");
}

} // namespace
