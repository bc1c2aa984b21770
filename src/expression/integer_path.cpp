// The integer path: a precedence walk with one level per open bracket. Its characters, its
// operators' priorities and its sign rule are the grammar's own (grammar.h); what it takes from
// them for its shortcuts is checked below at compile time, so a change of the grammar that the walk
// would not follow stops the build. Within its texts the stages' token rules come down to ordinary
// arithmetic: "-" after a digit or a bracket's value is subtraction, elsewhere the sign of a number;
// a bracket's value spliced back as its text reads as the same number; every product and sum stays
// exact in a double, as in extended precision.
#include "expression/integer_path.h"

#include "expression/evaluation_core.h"
#include "expression/grammar.h"

#include <QtGlobal>

namespace qimtara::expression {

using namespace grammar;

namespace {

constexpr qint64 kLargestExact = qint64(1) << 53; // every integer up to here is a double
constexpr qint64 kLargestGroup = 999'999'999'999'999; // a group's value passes through 15 digits
constexpr int kLongestNumber = 15;
constexpr int kDeepestLevel = 32; // deeper nesting goes the general way
constexpr int kMostTokens = EvaluationCore::kArraySize - 1; // the end marker takes the last entry

// The operators whose results stay whole: a sum level and, binding tighter, a product level, each
// associating to the left as the stages' popping rule does.
constexpr char16_t kProduct = u'*';
constexpr bool isWholeOperator(char16_t c) { return c == u'+' || c == u'-' || c == kProduct; }
static_assert(isOperator(u'+') && isOperator(u'-') && isOperator(kProduct));
static_assert(priorityOf(u'+') == priorityOf(u'-') && priorityOf(kProduct) > priorityOf(u'+'));
static_assert(priorityOf(kProduct) < kOperandPriority && priorityOf(u'+') > kEndPriority);

// A "-" after a digit (a bracket's value text ends with one) is subtraction; at the start, after
// an operator or after an opening bracket it is a number's sign. No "+" is a sign, and neither
// brackets nor operators join a number.
constexpr bool inNumber(std::u16string_view text) { return isNumberCharacter(text, text.size() - 1, u'.'); }
static_assert(!inNumber(u"0-") && !inNumber(u"9-"));
static_assert(inNumber(u"-") && inNumber(u"(-") && inNumber(u"+-") && inNumber(u"--") && inNumber(u"*-"));
static_assert(!inNumber(u"+") && !inNumber(u"0+") && !inNumber(u"(+") && !inNumber(u"*+"));
static_assert(!inNumber(u"0(") && !inNumber(u"0)") && !inNumber(u"0*"));

constexpr bool isPathCharacter(char16_t c)
{
    return isDigit(c) || isOpeningBracket(c) || isClosingBracket(c) || isWholeOperator(c);
}

bool withinExact(qint64 value) { return value >= -kLargestExact && value <= kLargestExact; }

// One flat text: terms summed left to right, factors multiplied into the current term.
// Plain data: only the levels in use are ever set, on opening.
struct Level {
    qint64 sum;
    qint64 term;
    bool subtract; // the operator before the current term
    bool multiply; // a "*" waits for its right operand
    int tokens;

    void open() { *this = Level{0, 0, false, false, 0}; }

    bool takeOperand(qint64 operand)
    {
        if (++tokens > kMostTokens)
            return false;
        if (!multiply) {
            term = operand;
            return true;
        }
        multiply = false;
        return !__builtin_mul_overflow(term, operand, &term) && withinExact(term);
    }

    bool takeOperator(char16_t op)
    {
        if (++tokens > kMostTokens)
            return false;
        if (op == kProduct) {
            multiply = true;
            return true;
        }
        if (!finish(sum))
            return false;
        subtract = op == u'-';
        return true;
    }

    bool finish(qint64& value) const
    {
        value = subtract ? sum - term : sum + term;
        return withinExact(value);
    }
};

// Reads an optionally signed number at position; false when none starts there or it is too long.
bool readNumber(std::u16string_view text, size_t& position, qint64& number)
{
    const bool negative = text[position] == u'-';
    if (negative)
        ++position;
    const size_t first = position;
    qint64 magnitude = 0;
    while (position < text.size() && isDigit(text[position])) {
        if (position - first == kLongestNumber)
            return false;
        magnitude = magnitude * 10 + (text[position++] - u'0');
    }
    number = negative ? -magnitude : magnitude;
    return position > first;
}

} // namespace

std::optional<double> evaluateWholeNumbers(std::u16string_view text, char16_t decimalSeparator)
{
    if (isPathCharacter(decimalSeparator))
        return std::nullopt;
    Level levels[kDeepestLevel];
    levels[0].open();
    int depth = 0;
    size_t position = 0;
    while (true) {
        // An operand: a number, or an opening bracket and its level.
        if (position == text.size())
            return std::nullopt;
        if (isOpeningBracket(text[position])) {
            if (++depth == kDeepestLevel)
                return std::nullopt;
            levels[depth].open();
            ++position;
            continue;
        }
        qint64 operand = 0;
        if (!readNumber(text, position, operand))
            return std::nullopt;
        // The operand, then each closing bracket's value as the operand of the level below.
        while (true) {
            if (!levels[depth].takeOperand(operand))
                return std::nullopt;
            if (position == text.size() || !isClosingBracket(text[position]))
                break;
            if (depth == 0 || !levels[depth].finish(operand) || operand < -kLargestGroup
                || operand > kLargestGroup)
                return std::nullopt;
            --depth;
            ++position;
        }
        if (position == text.size())
            break;
        const char16_t op = text[position++];
        if (!isWholeOperator(op) || !levels[depth].takeOperator(op))
            return std::nullopt;
    }
    qint64 value = 0;
    if (depth != 0 || !levels[0].finish(value) || value == 0)
        return std::nullopt;
    return double(value);
}

} // namespace qimtara::expression
