// Conversions of the packet's stored dates, timestamps, BCD records and extended floats.
#include "reference/cds_value.h"

#include <QRegularExpression>

#include <cmath>
#include <cstring>

namespace qimtara::reference {
namespace {

// The Julian day of 0000-12-31 in the proleptic Gregorian calendar, so day 1 is 0001-01-01.
constexpr std::int64_t kJulianDayOfDayZero = 1721425;
constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

QDate dateFromDayNumber(std::int64_t day)
{
    // Both ends are tested before the offset is added, so an extreme day number can't overflow the
    // sum.
    if (day <= 0 || day > 3652059) // up to 9999-12-31
        return {};
    return QDate::fromJulianDay(day + kJulianDayOfDayZero);
}

std::int64_t dayNumberFromDate(QDate date) { return date.toJulianDay() - kJulianDayOfDayZero; }

std::optional<QDateTime> dateTimeFromTimestamp(double milliseconds)
{
    // NaN and infinities must go first, since llround has no meaningful result for them. The lower
    // limit is one whole day because counting starts at day 1: anything smaller would fall on day
    // 0.
    if (!std::isfinite(milliseconds) || milliseconds < kMillisecondsPerDay
        || milliseconds >= 3652060 * kMillisecondsPerDay)
        return std::nullopt;
    const auto total = static_cast<std::int64_t>(std::llround(milliseconds));
    // 90000000 ms splits into day 1 and a remainder of 3600000 ms, which is 0001-01-01 01:00.
    const std::int64_t day = total / std::int64_t(kMillisecondsPerDay);
    const int ms = int(total % std::int64_t(kMillisecondsPerDay));
    // UTC keeps the stored clock time as it is; local time could have gaps where a stored hour
    // doesn't exist.
    return QDateTime(dateFromDayNumber(day), QTime::fromMSecsSinceStartOfDay(ms), Qt::UTC);
}

// Date and time are taken as dateTime shows them in its own zone, with no conversion to UTC: 10:00
// local time is stored as 10:00.
double timestampFromDateTime(const QDateTime& dateTime)
{
    return double(dayNumberFromDate(dateTime.date())) * kMillisecondsPerDay
        + dateTime.time().msecsSinceStartOfDay();
}

// The first byte is the digit count; the second holds the sign in 0x80, the blank mark in 0x40 and
// the scale in its low six bits. No length is passed, so record must point to kBcdBytes readable
// bytes.
std::optional<QString> bcdToText(const char* record)
{
    const auto precision = static_cast<unsigned char>(record[0]);
    const auto signScale = static_cast<unsigned char>(record[1]);
    const int scale = signScale & 0x3F;
    if (precision > kMaxBcdDigits)
        return std::nullopt; // more digits than the record holds
    // Tested before scale and digits, so whatever a blank record holds there can't make it
    // malformed.
    if (signScale & 0x40)
        return QString(); // the "special" value: blank
    if (scale > precision)
        return std::nullopt;
    QString digits;
    for (int i = 0; i < precision; ++i) {
        const auto byte = static_cast<unsigned char>(record[2 + i / 2]);
        // The high half of each byte comes first, so the byte 0x12 gives the digits 1 and 2.
        const int nibble = (i % 2 == 0) ? byte >> 4 : byte & 0x0F;
        if (nibble > 9)
            return std::nullopt;
        digits += QChar(u'0' + nibble);
    }
    // Digits 001234 with scale 2 split into 0012 and 34, and become 12.34. Leading zeros go, but
    // the last digit of the whole part stays; trailing zeros of the fraction are kept, so the
    // scale survives.
    QString whole = digits.left(precision - scale);
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    // Happens when scale equals precision: digits 25 with scale 2 give 0.25.
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    QString text = whole;
    if (scale > 0)
        text += u'.' + digits.right(scale);
    // A zero with the sign bit set is shown without a minus.
    const bool zero = !digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
    if ((signScale & 0x80) && !zero)
        text.prepend(u'-');
    return text;
}

std::optional<QByteArray> bcdFromText(const QString& text)
{
    // Either side of the point may be empty, so "5." and ".5" are accepted, while a plus sign, an
    // exponent or digit grouping is not.
    static const QRegularExpression pattern(QStringLiteral("^(-?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    // An empty text, "-" and "." match the pattern but have no digit, so they are refused here.
    if (!match.hasMatch() || (match.captured(2).isEmpty() && match.captured(3).isEmpty()))
        return std::nullopt;
    // "-12.34" gives digits 1234 and scale 2, hence the record bytes 04 82 12 34 followed by
    // zeros. Leading zeros count towards the 32 digits, and a longer number is refused, not
    // rounded.
    const QString digits = match.captured(2) + match.captured(3);
    const int scale = int(match.captured(3).size());
    if (digits.size() > kMaxBcdDigits)
        return std::nullopt;
    QByteArray record(kBcdBytes, '\0');
    record[0] = char(digits.size());
    record[1] = char(scale | (match.captured(1).isEmpty() ? 0 : 0x80));
    for (int i = 0; i < digits.size(); ++i) {
        const int nibble = digits[i].unicode() - u'0';
        // Two digits share a byte and are joined by OR, which relies on the record starting out
        // zeroed.
        record[2 + i / 2] = char(record[2 + i / 2] | (i % 2 == 0 ? nibble << 4 : nibble));
    }
    return record;
}

double extendedToDouble(const char* tenBytes)
{
    std::uint64_t mantissa = 0;
    std::memcpy(&mantissa, tenBytes, 8);
    std::uint16_t signExponent = 0;
    std::memcpy(&signExponent, tenBytes + 8, 2);
    const bool negative = signExponent & 0x8000;
    const int exponent = signExponent & 0x7FFF;
    double value = 0;
    // The mantissa's top bit is an explicit integer bit, so it is shifted out before telling NaN
    // from infinity. For finite values the mantissa is scaled as a whole, hence the extra 63: 1.0
    // is stored as 2^63 with exponent 16383, and the scale becomes 2^-63.
    if (exponent == 0x7FFF)
        value = (mantissa << 1) ? std::nan("") : INFINITY;
    else if (exponent != 0 || mantissa != 0)
        value = std::ldexp(double(mantissa), exponent - 16383 - 63);
    // Applying the sign last also keeps it on zero and infinity.
    return negative ? -value : value;
}

// Widening loses nothing, as a double's 53 significant bits fit in the 64-bit mantissa. Zero
// matches none of the branches and leaves all bits clear except the sign.
QByteArray doubleToExtended(double value)
{
    QByteArray bytes(10, '\0');
    std::uint16_t signExponent = std::signbit(value) ? 0x8000 : 0;
    std::uint64_t mantissa = 0;
    if (std::isnan(value)) {
        signExponent |= 0x7FFF;
        mantissa = 0xC000000000000000ULL;
    } else if (std::isinf(value)) {
        signExponent |= 0x7FFF;
        mantissa = 0x8000000000000000ULL;
    } else if (value != 0) {
        int exponent = 0;
        // Scaling by 2^64 puts the mantissa in [2^63, 2^64), so its top bit is set, as the format
        // requires. For 1.0, frexp gives 0.5 and exponent 1; the mantissa becomes 2^63 and the
        // stored exponent 1 - 1 + 16383.
        const double fraction = std::frexp(std::fabs(value), &exponent); // in [0.5, 1)
        mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
        signExponent |= std::uint16_t(exponent - 1 + 16383);
    }
    std::memcpy(bytes.data(), &mantissa, 8);
    std::memcpy(bytes.data() + 8, &signExponent, 2);
    return bytes;
}

} // namespace qimtara::reference
