// Evalu_exp: tokenizer, conversion to postfix through g_priorite, stack evaluation.
#include "expression/evaluation_core.h"

#include "expression/float_ops.h"

#include <cstdint>

namespace qimtara::expression {
namespace {

constexpr char16_t kFirstCharacter = u' ';
constexpr char16_t kLastCharacter = u'z';

// Priority of every character from the space to "z"; higher binds tighter, 6 is the operand level.
constexpr std::array<quint8, kLastCharacter - kFirstCharacter + 1> makePriorities()
{
    std::array<quint8, kLastCharacter - kFirstCharacter + 1> table{};
    for (auto& entry : table)
        entry = 6; // digits, separators, space, upper-case letters, brackets, other signs
    auto set = [&table](char16_t c, quint8 priority) { table[c - kFirstCharacter] = priority; };
    set(u'%', 1); // bottom marker of the operator stack
    set(u'z', 2); // end marker appended to every text
    set(u'+', 3);
    set(u'-', 3);
    set(u'*', 4);
    set(u'/', 4);
    set(u'^', 5);
    set(u'q', 5); // square root binds like "^", below the other function codes
    return table; // s c t l r m n o p keep 6
}

constexpr auto g_priorite = makePriorities();

constexpr quint8 kOperandPriority = 6;
constexpr quint8 kEndPriority = 2;
constexpr std::u16string_view kEndMarker = u"z";
constexpr std::u16string_view kBottomMarker = u"%";

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

} // namespace

double EvaluationCore::Evalu_exp(std::u16string_view gisp)
{
    tokenize(gisp);
    return evaluateInPostfixOrder();
}

// "-" is subtraction only directly after a digit; elsewhere it starts or continues a number.
inline bool EvaluationCore::isNumberCharacter(std::u16string_view text, size_t index) const
{
    const char16_t c = text[index];
    if (isDigit(c) || c == u'.' || c == u',' || c == u'E' || c == m_settings.decimalSeparator.unicode())
        return true;
    const char16_t before = index > 0 ? text[index - 1] : u'\0';
    if (c == u'-')
        return index == 0 || !isDigit(before);
    return c == u'+' && before == u'E';
}

void EvaluationCore::tokenize(std::u16string_view gisp)
{
    l_base = 0;
    size_t numberStart = std::u16string_view::npos; // start of the number being read (giap)
    for (size_t index = 0; index < gisp.size(); ++index) {
        if (isNumberCharacter(gisp, index)) {
            if (numberStart == std::u16string_view::npos)
                numberStart = index;
            continue;
        }
        if (numberStart != std::u16string_view::npos) {
            storeToken(gisp.substr(numberStart, index - numberStart), kOperandPriority);
            numberStart = std::u16string_view::npos;
        }
        const char16_t c = gisp[index];
        // Outside the table, or the bottom marker itself: the text cannot be ordered.
        if (c < kFirstCharacter || c > kLastCharacter || c == u'%')
            throw MalformedExpression();
        storeToken(gisp.substr(index, 1), g_priorite[c - kFirstCharacter]);
    }
    if (numberStart != std::u16string_view::npos)
        storeToken(gisp.substr(numberStart), kOperandPriority);
    storeToken(kEndMarker, kEndPriority);
}

// Strictly higher priorities pop first, then equal ones too: a run of operands and function codes
// waits for a lower token, and equal binary operators associate to the left. Each token is
// evaluated as it leaves the stack, which is the postfix order: one pass orders and evaluates.
double EvaluationCore::evaluateInPostfixOrder()
{
    static constexpr pile bottom{1, kBottomMarker};
    l_pile[0] = &bottom;
    lip = 0;
    indval = -1;
    for (int index = 0; index < l_base; ++index) {
        const pile* token = &infix[size_t(index)];
        if (l_pile[size_t(lip)]->priorite > token->priorite) {
            do
                evaluate(l_pile[size_t(lip--)]->texte);
            while (lip > 0 && l_pile[size_t(lip)]->priorite >= token->priorite);
        }
        if (lip + 1 == kArraySize) // never met: the end marker empties the stack first
            throw MalformedExpression();
        l_pile[size_t(++lip)] = token;
    }
    if (indval < 0)
        throw MalformedExpression();
    return pilval[0];
}

void EvaluationCore::pushValue(std::u16string_view texte)
{
    // Short integers, most of what the evaluator reads, need no general reading.
    const bool negative = texte[0] == u'-';
    if (texte.size() <= 16 && texte.size() > size_t(negative)) {
        std::int64_t whole = 0;
        size_t index = negative ? 1 : 0;
        while (index < texte.size() && isDigit(texte[index]))
            whole = whole * 10 + (texte[index++] - u'0');
        if (index == texte.size()) {
            pilval[size_t(++indval)] = negative ? -double(whole) : double(whole);
            return;
        }
    }
    const double value = StrToFloat(QStringView(texte.data(), qsizetype(texte.size())), m_settings);
    pilval[size_t(++indval)] = value;
}

// One entry of the postfix order: a number is pushed, an operator or a function code applied.
void EvaluationCore::evaluate(std::u16string_view entry)
{
    if (entry.size() != 1 || isDigit(entry[0])) {
        pushValue(entry);
    } else if (isOperator(entry[0])) {
        if (indval < 1)
            throw MalformedExpression();
        pilval[size_t(indval - 1)]
            = applyOperator(entry[0], pilval[size_t(indval - 1)], pilval[size_t(indval)]);
        --indval;
    } else if (isFunctionCode(entry[0])) {
        if (indval < 0)
            throw MalformedExpression();
        pilval[size_t(indval)] = applyFunction(entry[0], pilval[size_t(indval)]);
    } // any other sign does nothing
}

} // namespace qimtara::expression
