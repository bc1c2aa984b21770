// The evaluator's grammar, described once: the brackets, the characters of a number and when "-"
// and "+" belong to one, the operators and the priority of every character, the names and the codes
// they become. Normalisation, the names pass, the tokenizer, the postfix order and the integer path
// all read it from here.
#pragma once

#include <QtGlobal>
#include <array>
#include <string_view>

namespace qimtara::expression::grammar {

constexpr bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Three kinds of brackets, all read as round ones.
inline constexpr std::u16string_view kOpeningBrackets = u"([{";
inline constexpr std::u16string_view kClosingBrackets = u")]}";

constexpr bool isOpeningBracket(char16_t c) { return kOpeningBrackets.find(c) != std::u16string_view::npos; }
constexpr bool isClosingBracket(char16_t c) { return kClosingBrackets.find(c) != std::u16string_view::npos; }

// The five binary operators.
constexpr bool isOperator(char16_t c)
{
    return c == u'+' || c == u'-' || c == u'*' || c == u'/' || c == u'^';
}

// The names a text may use, each with what it becomes before the tokenizer sees it.
struct Name {
    std::u16string_view word;
    char16_t code; // a function's one-letter code, the exponent letter, or 0 for PI, which becomes its text
};

inline constexpr std::array<Name, 12> kNames{{
    {u"SIN", u's'},
    {u"COS", u'c'},
    {u"TAN", u't'},
    {u"LOG", u'l'},
    {u"ARCSIN", u'r'},
    {u"ARCCOS", u'm'},
    {u"ARCTAN", u'n'},
    {u"LN", u'o'},
    {u"EXP", u'p'},
    {u"SQRT", u'q'},
    {u"E", u'E'}, // only the exponent letter inside a number: there is no constant e
    {u"PI", 0},
}};

// The functions' codes are the lower-case ones.
constexpr bool isFunctionCode(char16_t c)
{
    if (c < u'a' || c > u'z')
        return false;
    for (const Name& name : kNames) {
        if (name.code == c)
            return true;
    }
    return false;
}

// Whether the character at index of text belongs to a number. "-" is subtraction only directly
// after a digit; elsewhere it starts or continues a number. "+" belongs to a number only after its
// "E".
constexpr bool isNumberCharacter(std::u16string_view text, size_t index, char16_t decimalSeparator)
{
    const char16_t c = text[index];
    if (isDigit(c) || c == u'.' || c == u',' || c == u'E' || c == decimalSeparator)
        return true;
    if (c == u'-')
        return index == 0 || !isDigit(text[index - 1]);
    return c == u'+' && index > 0 && text[index - 1] == u'E';
}

// Every character from the space to "z" has a priority; higher binds tighter. A character outside
// that range, or the bottom marker inside a text, cannot be ordered.
inline constexpr char16_t kFirstCharacter = u' ';
inline constexpr char16_t kLastCharacter = u'z';
inline constexpr char16_t kBottomMarker = u'%'; // under every token on the operator stack
inline constexpr char16_t kEndMarker = u'z'; // after every text

inline constexpr quint8 kBottomPriority = 1;
inline constexpr quint8 kEndPriority = 2;
inline constexpr quint8 kOperandPriority = 6;

constexpr bool canBeOrdered(char16_t c)
{
    return c >= kFirstCharacter && c <= kLastCharacter && c != kBottomMarker;
}

namespace detail {

constexpr std::array<quint8, kLastCharacter - kFirstCharacter + 1> makePriorities()
{
    std::array<quint8, kLastCharacter - kFirstCharacter + 1> table{};
    for (auto& entry : table)
        entry = kOperandPriority; // digits, separators, space, upper-case letters, brackets, other signs
    auto set = [&table](char16_t c, quint8 priority) { table[c - kFirstCharacter] = priority; };
    set(kBottomMarker, kBottomPriority);
    set(kEndMarker, kEndPriority);
    set(u'+', 3);
    set(u'-', 3);
    set(u'*', 4);
    set(u'/', 4);
    set(u'^', 5);
    set(u'q', 5); // square root (SQRT) binds like "^", below the other function codes
    return table; // the other function codes keep 6
}

inline constexpr auto g_priorite = makePriorities();

} // namespace detail

// The priority of a character from the space to "z".
constexpr quint8 priorityOf(char16_t c) { return detail::g_priorite[size_t(c - kFirstCharacter)]; }

} // namespace qimtara::expression::grammar
