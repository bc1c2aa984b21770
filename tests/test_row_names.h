// Readable test names for table rows that are just texts: the text spelled as a name.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qimtara::row_names {

// Longer names are cut here and end in "Etc": a row of thousands of characters stays readable.
inline constexpr std::size_t kLongestName = 48;

// The symbols a row's text commonly holds, spelled as words.
inline constexpr std::pair<char16_t, const char*> kSpelledSymbols[] = {
    {u'+', "Plus"}, {u'-', "Minus"}, {u'*', "Times"}, {u'/', "Over"},
    {u'(', "Open"}, {u')', "Close"}, {u'.', "Point"}, {u' ', "Space"},
};

// Letters and digits are kept and the common symbols spelled as words, so "-5*(2+1)" reads
// "Minus5TimesOpen2Plus1Close"; any other character is "U" and its code, "\t" reads "U0009".
inline std::string nameFromText(std::u16string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    if (text.empty())
        return "Empty";
    std::string name;
    for (const char16_t c : text) {
        if (name.size() > kLongestName)
            break;
        const auto spelled = std::find_if(std::begin(kSpelledSymbols), std::end(kSpelledSymbols),
                                          [c](const auto& symbol) { return symbol.first == c; });
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) {
            name += char(c);
        } else if (spelled != std::end(kSpelledSymbols)) {
            name += spelled->second;
        } else {
            name += 'U';
            for (int shift = 12; shift >= 0; shift -= 4)
                name += kHex[(c >> shift) & 0xF];
        }
    }
    return name.size() > kLongestName ? name.substr(0, kLongestName) + "Etc" : name;
}

// Narrow texts are read as Latin-1.
inline std::string nameFromText(std::string_view text)
{
    std::u16string wide;
    for (const char c : text)
        wide += char16_t(static_cast<unsigned char>(c));
    return nameFromText(wide);
}

// The names of a whole table: each row named after textOf(row). GoogleTest refuses two rows of one
// name, so a row whose name another row shares also carries its index ("Minus5_3").
template <typename Rows, typename TextOf = std::identity>
std::vector<std::string> namesFromTexts(const Rows& rows, TextOf textOf = {})
{
    std::vector<std::string> names;
    for (const auto& row : rows)
        names.push_back(nameFromText(std::invoke(textOf, row)));
    std::vector<std::string> unique = names;
    for (std::size_t index = 0; index < names.size(); ++index) {
        if (std::count(names.begin(), names.end(), names[index]) > 1)
            unique[index] += "_" + std::to_string(index);
    }
    return unique;
}

// A name generator for INSTANTIATE_TEST_SUITE_P over ValuesIn(rows).
template <typename Rows, typename TextOf = std::identity>
auto namedByText(const Rows& rows, TextOf textOf = {})
{
    return [&rows, textOf](const auto& info) { return namesFromTexts(rows, textOf).at(info.index); };
}

} // namespace qimtara::row_names
