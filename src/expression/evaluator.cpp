// The expression front end: bracket normalisation and balance, names to codes, bracket reduction.
#include "expression/evaluator.h"

#include <array>
#include <numbers>

namespace qimtara::expression {
namespace {

struct Name {
    std::u16string_view word;
    char16_t code; // the one-letter code the core knows; 0 for PI, which becomes its text
};

constexpr std::array<Name, 12> kNames{{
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

bool isUpperLetter(char16_t c) { return c >= u'A' && c <= u'Z'; }

// What normalisation does with each character below 128 (every other one stays as it is).
enum CharacterClass : quint8 { kOther, kOpen, kClose, kLower, kUpper };

constexpr std::array<CharacterClass, 128> makeClasses()
{
    std::array<CharacterClass, 128> table{};
    for (char16_t c : {u'(', u'[', u'{'})
        table[c] = kOpen;
    for (char16_t c : {u')', u']', u'}'})
        table[c] = kClose;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        table[c] = kLower;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        table[c] = kUpper;
    return table;
}

constexpr auto kClasses = makeClasses();

} // namespace

Evaluator::Evaluator(const FormatSettings& settings)
    : m_settings(settings)
    , m_core(settings)
{
    char16_t text[kFloatTextCapacity];
    const int length = writeFloat(std::numbers::pi, settings.decimalSeparator.unicode(), text);
    m_piText.assign(text, size_t(length));
}

void Evaluator::Eval(QStringView ett, double& result, int& ereval)
{
    double valeur = 0;
    int code = kEvaluated;
    try {
        code = normalise(ett);
        if (code == kEvaluated && m_hasLetters)
            code = replaceNames();
        if (code == kEvaluated)
            valeur = reduceBrackets();
    } catch (const MalformedExpression&) {
        code = kMalformed;
    }
    result = code == kEvaluated ? valeur : 0;
    ereval = code;
}

// Brackets of every kind become round ones and are counted; "a".."z" become upper case.
int Evaluator::normalise(QStringView ett)
{
    const size_t size = size_t(ett.size());
    const char16_t* in = reinterpret_cast<const char16_t*>(ett.utf16());
    m_ettr.resize(size);
    char16_t* out = m_ettr.data();
    int open = 0;
    int close = 0;
    bool letters = false;
    for (size_t index = 0; index < size; ++index) {
        char16_t c = in[index];
        switch (c < kClasses.size() ? kClasses[c] : kOther) {
        case kOpen:
            c = u'(';
            ++open;
            break;
        case kClose:
            c = u')';
            ++close;
            break;
        case kLower:
            c = char16_t(c - u'a' + u'A');
            letters = true;
            break;
        case kUpper:
            letters = true;
            break;
        default:
            break;
        }
        out[index] = c;
    }
    m_openBrackets = open;
    m_closeBrackets = close;
    m_hasLetters = letters;
    return open == close ? kEvaluated : kUnbalancedBrackets;
}

// Each longest run of "A".."Z" must be a whole known name; the first unknown one stops the scan.
int Evaluator::replaceNames()
{
    m_rewritten.clear();
    size_t index = 0;
    while (index < m_ettr.size()) {
        if (!isUpperLetter(m_ettr[index])) {
            m_rewritten += m_ettr[index++];
            continue;
        }
        const size_t begin = index;
        while (index < m_ettr.size() && isUpperLetter(m_ettr[index]))
            ++index;
        if (!replaceWord(begin, index))
            return kUnknownName;
    }
    m_ettr.swap(m_rewritten);
    return kEvaluated;
}

bool Evaluator::replaceWord(size_t begin, size_t end)
{
    const std::u16string_view word(m_ettr.data() + begin, end - begin);
    for (const Name& name : kNames) {
        if (name.word != word)
            continue;
        if (name.code != 0)
            m_rewritten += name.code;
        else
            m_rewritten += m_piText;
        return true;
    }
    return false;
}

// The last "(" and the first ")" after it enclose an innermost group: its value's text takes its
// place. When no bracket is left the flat text gives the result.
double Evaluator::reduceBrackets()
{
    char16_t valueText[kFloatTextCapacity];
    const char16_t separator = m_settings.decimalSeparator.unicode();
    for (; m_openBrackets > 0; --m_openBrackets, --m_closeBrackets) {
        const size_t open = m_ettr.rfind(u'(');
        const size_t close = m_ettr.find(u')', open + 1);
        if (close == std::u16string::npos)
            throw MalformedExpression(); // a ")" before its "(", as in )5(
        const std::u16string_view group(m_ettr.data() + open + 1, close - open - 1);
        const double valeur = m_core.Evalu_exp(group);
        const int length = writeFloat(valeur, separator, valueText);
        m_ettr.replace(open, close - open + 1, valueText, size_t(length));
    }
    return m_core.Evalu_exp(m_ettr);
}

} // namespace qimtara::expression
