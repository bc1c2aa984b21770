// Integer text conversion.
#include "platform/int_text.h"

#include "platform/errors.h"
#include "platform/messages.h"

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
    throw ConvertError(messages::invalidInteger(text));
}

QString IntToStr(qint64 value) { return QString::number(value); }

} // namespace qimtara
