// Reading a number text: the accepted forms, a value built in extended precision, range checks.
#include "expression/number_format.h"

#include "platform/errors.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace qimtara::expression {
namespace {

// Exponent digits are read while the exponent's magnitude is below this.
constexpr int kExponentLimit = 500;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The parts of an accepted text, as positions in it.
struct NumberParts {
    bool negative = false;
    qsizetype intBegin = 0, intEnd = 0; // digits before the separator
    qsizetype fracBegin = 0, fracEnd = 0; // digits after it
    bool exponentNegative = false;
    int exponent = 0;
};

qsizetype skipDigits(QStringView text, qsizetype pos)
{
    while (pos < text.size() && isDigit(text[pos].unicode()))
        ++pos;
    return pos;
}

qsizetype skipSpaces(QStringView text, qsizetype pos)
{
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    return pos;
}

// Reads the exponent after "E"/"e" from pos; false when a digit is left past the limit.
bool readExponent(QStringView text, qsizetype& pos, NumberParts& parts)
{
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        parts.exponentNegative = text[pos++] == u'-';
    while (pos < text.size() && isDigit(text[pos].unicode()) && parts.exponent < kExponentLimit)
        parts.exponent = parts.exponent * 10 + (text[pos++].unicode() - u'0');
    return !(pos < text.size() && isDigit(text[pos].unicode()));
}

bool parseNumber(QStringView text, QChar separator, NumberParts& parts)
{
    qsizetype pos = skipSpaces(text, 0);
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-'))
        parts.negative = text[pos++] == u'-';
    parts.intBegin = pos;
    pos = parts.intEnd = skipDigits(text, pos);
    bool hasSeparator = false;
    if (pos < text.size() && text[pos] == separator) {
        hasSeparator = true;
        parts.fracBegin = ++pos;
        pos = parts.fracEnd = skipDigits(text, pos);
    }
    if (parts.intEnd == parts.intBegin && !hasSeparator)
        return false;
    if (pos < text.size() && (text[pos] == u'E' || text[pos] == u'e')) {
        ++pos;
        if (!readExponent(text, pos, parts))
            return false;
    }
    return skipSpaces(text, pos) == text.size();
}

locale_t cLocale()
{
    // The process locale may use another decimal point; the conversion below must not see it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

// The value in extended precision; false when it lies beyond the extended range.
bool extendedValue(QStringView text, const NumberParts& parts, long double& value)
{
    std::string ascii;
    ascii.reserve(size_t(text.size()) + 16);
    ascii += parts.negative ? "-0" : "0"; // a lone separator reads as 0
    for (qsizetype index = parts.intBegin; index < parts.intEnd; ++index)
        ascii += char(text[index].unicode());
    if (parts.fracEnd > parts.fracBegin) {
        ascii += '.';
        for (qsizetype index = parts.fracBegin; index < parts.fracEnd; ++index)
            ascii += char(text[index].unicode());
    }
    ascii += parts.exponentNegative ? "e-" : "e";
    ascii += std::to_string(parts.exponent);
    errno = 0;
    value = strtold_l(ascii.c_str(), nullptr, cLocale());
    return !(errno == ERANGE && std::isinf(value));
}

// Plain integers of up to 18 digits, the texts the evaluator meets most, are exact in 64 bits.
bool readPlainInteger(QStringView text, double& value)
{
    const qsizetype size = text.size();
    qsizetype pos = size > 0 && text[0] == u'-' ? 1 : 0;
    if (size == pos || size - pos > 18)
        return false;
    std::int64_t magnitude = 0;
    for (; pos < size; ++pos) {
        const char16_t c = text[pos].unicode();
        if (!isDigit(c))
            return false;
        magnitude = magnitude * 10 + (c - u'0');
    }
    value = text[0] == u'-' ? -double(magnitude) : double(magnitude);
    return true;
}

} // namespace

double StrToFloat(QStringView text, const FormatSettings& settings)
{
    double plain = 0;
    if (readPlainInteger(text, plain))
        return plain;
    NumberParts parts;
    long double value = 0;
    if (!parseNumber(text, settings.decimalSeparator, parts) || !extendedValue(text, parts, value))
        throw ConvertError(ConvertError::Number::Float, text.toString());
    const double rounded = double(value);
    if (std::isinf(rounded))
        throw OverflowError();
    return rounded;
}

} // namespace qimtara::expression
