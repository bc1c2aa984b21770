// Integer text conversion.
#include "platform/int_text.h"

#include "platform/errors.h"

#include <array>
#include <bit>
#include <cstddef>

namespace qimtara {
namespace {

int hexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of rest, 0 when there is none.
qsizetype hexPrefixLength(QStringView rest)
{
    if (rest.startsWith(u'$') || rest.startsWith(u'x') || rest.startsWith(u'X'))
        return 1;
    if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X'))
        return 2;
    return 0;
}

std::optional<quint32> readHex(QStringView digits)
{
    if (digits.isEmpty())
        return std::nullopt;
    quint32 value = 0;
    int significant = 0;
    for (QChar c : digits) {
        const int d = hexDigitValue(c);
        if (d < 0)
            return std::nullopt;
        if (value != 0 || d != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        value = (value << 4) | quint32(d);
    }
    return value;
}

std::optional<qint64> readDecimal(QStringView digits, bool negative)
{
    if (digits.isEmpty())
        return std::nullopt;
    const qint64 limit = negative ? 2147483648LL : 2147483647LL;
    qint64 value = 0;
    for (QChar c : digits) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return std::nullopt;
        value = value * 10 + (u - u'0');
        if (value > limit)
            return std::nullopt;
    }
    return negative ? -value : value;
}

constexpr std::array<char, 200> makeDigitPairs()
{
    std::array<char, 200> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[2 * value] = char('0' + value / 10);
        pairs[2 * value + 1] = char('0' + value % 10);
    }
    return pairs;
}

constexpr auto kDigitPairs = makeDigitPairs();

constexpr auto kPowersOfTen = [] {
    std::array<quint64, 20> powers{};
    quint64 power = 1;
    for (quint64& entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// From the bit length: 1233 / 4096 is just below log10(2), so the estimate is the number of
// digits or one more, and a comparison with a power of ten settles it.
int decimalLength(quint64 value)
{
    const quint64 nonZero = value | 1; // 0 has one digit; the low bit never crosses a power of ten
    const int estimate = ((64 - std::countl_zero(nonZero)) * 1233) >> 12;
    return estimate + (nonZero >= kPowersOfTen[size_t(estimate)] ? 1 : 0);
}

// The digits of value, written back to front two at a time.
int writeUnsigned(quint64 value, char16_t* out)
{
    const int length = decimalLength(value);
    char16_t* p = out + length;
    while (value >= 100) {
        const size_t pair = size_t(value % 100) * 2;
        value /= 100;
        *--p = char16_t(kDigitPairs[pair + 1]);
        *--p = char16_t(kDigitPairs[pair]);
    }
    if (value >= 10) {
        *--p = char16_t(kDigitPairs[size_t(value) * 2 + 1]);
        *--p = char16_t(kDigitPairs[size_t(value) * 2]);
    } else {
        *--p = char16_t(u'0' + value);
    }
    return length;
}

} // namespace

std::optional<qint32> tryStrToInt(QStringView text)
{
    qsizetype pos = 0;
    while (pos < text.size() && text[pos] == u' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    const QStringView rest = text.mid(pos);
    if (const qsizetype prefix = hexPrefixLength(rest)) {
        const auto pattern = readHex(rest.mid(prefix));
        if (!pattern)
            return std::nullopt;
        // The pattern is a 32-bit value; negating it wraps like the machine does.
        const quint32 bits = negative ? quint32(0u - *pattern) : *pattern;
        return qint32(bits);
    }
    const auto value = readDecimal(rest, negative);
    if (!value)
        return std::nullopt;
    return qint32(*value);
}

qint32 StrToInt(const QString& text)
{
    if (const auto value = tryStrToInt(text))
        return *value;
    throw ConvertError(ConvertError::Number::Integer, text);
}

int writeInteger(qint64 value, char16_t* out)
{
    if (value >= 0)
        return writeUnsigned(quint64(value), out);
    out[0] = u'-';
    return 1 + writeUnsigned(0 - quint64(value), out + 1);
}

QString IntToStr(qint64 value)
{
    char16_t text[20];
    return QString(reinterpret_cast<const QChar*>(text), writeInteger(value, text));
}

} // namespace qimtara
