// Text forms of decoded values.
#include "reference/value_text.h"

#include <QLocale>

namespace qimtara::reference {
namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString sqlTimestampText(const SqlTimestamp& t)
{
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(t.year, 4, 10, QLatin1Char('0'))
                       .arg(twoDigits(t.month), twoDigits(t.day), twoDigits(t.hour), twoDigits(t.minute),
                            twoDigits(t.second))
                       .arg(t.fraction, 3, 10, QLatin1Char('0'));
    if (t.hasOffset) {
        text += (t.offsetHours < 0 || t.offsetMinutes < 0) ? u'-' : u'+';
        text += twoDigits(qAbs(t.offsetHours)) + u':' + twoDigits(qAbs(t.offsetMinutes));
    }
    return text;
}

} // namespace

QString valueText(const Value& value)
{
    using Kind = Value::Kind;
    switch (value.kind) {
    case Kind::Null:
        return {};
    case Kind::NotFetched:
        return QStringLiteral("(not fetched)");
    case Kind::Integer:
        return QString::number(value.integer);
    case Kind::Unsigned:
        return QString::number(value.unsignedValue);
    case Kind::Boolean:
        return value.integer ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Float:
        return QString::number(value.number, 'g', QLocale::FloatingPointShortest);
    case Kind::Date:
        return dateFromDayNumber(value.integer).toString(Qt::ISODate);
    case Kind::Time:
        return QTime::fromMSecsSinceStartOfDay(int(value.integer % 86400000))
            .toString(QStringLiteral("HH:mm:ss.zzz"));
    case Kind::Timestamp: {
        const auto dateTime = dateTimeFromTimestamp(value.number);
        return dateTime ? dateTime->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) : QString();
    }
    case Kind::SqlTimestamp:
        return sqlTimestampText(value.sql);
    case Kind::Decimal:
    case Kind::NarrowText:
    case Kind::WideText:
        return value.text;
    case Kind::Bytes:
        return QStringLiteral("%1 bytes").arg(value.bytes.size());
    case Kind::Table:
        return QStringLiteral("%1 rows").arg(value.nested.count);
    }
    return {};
}

} // namespace qimtara::reference
