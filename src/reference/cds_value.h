// One field value of a row, decoded from the packet, and the conversions of its stored forms.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <cstdint>
#include <optional>

namespace qimtara::reference {

// SQL timestamp (with or without a time-zone offset) as stored.
struct SqlTimestamp {
    std::int16_t year = 0;
    std::uint16_t month = 0, day = 0, hour = 0, minute = 0, second = 0;
    std::uint32_t fraction = 0; // milliseconds
    bool hasOffset = false;
    std::int16_t offsetHours = 0, offsetMinutes = 0;
};

// The rows of an embedded table held by one field of one row.
struct NestedRows {
    int level = -1;
    std::uint32_t first = 0; // physical index of the first row in the nested level
    std::uint32_t count = 0;
};

struct Value {
    enum class Kind : std::uint8_t {
        Null,
        NotFetched, // a blob the writer left out
        Integer,
        Unsigned,
        Boolean,
        Float,
        Date, // integer: day number, day 1 = 0001-01-01
        Time, // integer: milliseconds since midnight
        Timestamp, // number: milliseconds since 0001-01-01 00:00 (day 1)
        SqlTimestamp,
        Decimal, // text: plain decimal text of a BCD value
        NarrowText, // bytes as stored (cut at the first NUL), text decoded with the file's code page
        WideText, // text
        Bytes, // bytes
        Table, // nested
    };
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    std::uint64_t unsignedValue = 0;
    double number = 0;
    QByteArray bytes;
    QString text;
    SqlTimestamp sql;
    NestedRows nested;

    bool isNull() const { return kind == Kind::Null; }
};

// Day number (day 1 = 0001-01-01) to a date; invalid for 0 or negative days.
QDate dateFromDayNumber(std::int64_t day);
std::int64_t dayNumberFromDate(QDate date);
// Milliseconds since 0001-01-01 00:00 (day 1 counted as above) to a date-time in UTC terms.
std::optional<QDateTime> dateTimeFromTimestamp(double milliseconds);
double timestampFromDateTime(const QDateTime& dateTime);

// A BCD record: precision, sign and scale, then 16 bytes of packed digits, so 32 digits at most.
constexpr int kBcdBytes = 18;
constexpr int kMaxBcdDigits = 32;

// An 18-byte BCD record to plain decimal text ("-12.34"); nullopt when the record is malformed,
// an empty text for the "special" (blank) value.
std::optional<QString> bcdToText(const char* record);
// Plain decimal text to an 18-byte BCD record; nullopt for text that is not a decimal number.
std::optional<QByteArray> bcdFromText(const QString& text);

// The x87 80-bit extended value to a double.
double extendedToDouble(const char* tenBytes);
QByteArray doubleToExtended(double value);

} // namespace qimtara::reference
