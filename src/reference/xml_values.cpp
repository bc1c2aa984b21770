// Parsing the XML form's fieldtype names, PARAMS attributes and value texts.
#include "reference/xml_values.h"

#include <QRegularExpression>

namespace qimtara::reference {
namespace {

std::optional<std::int64_t> toInteger(const QString& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (ok)
        return value;
    const qulonglong unsignedValue = text.toULongLong(&ok);
    return ok ? std::optional<std::int64_t>(std::int64_t(unsignedValue)) : std::nullopt;
}

std::optional<std::uint16_t> attributeNumber(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const uint value = attributes.value(name).toUInt(&ok);
    return ok && value <= 0xFFFF ? std::optional<std::uint16_t>(std::uint16_t(value)) : std::nullopt;
}

std::optional<WriterField> baseField(const QString& name, const QString& type,
                                     const QXmlStreamAttributes& attributes)
{
    static const QRegularExpression integerType(QStringLiteral("^(u?)i([1248])$"));
    const QRegularExpressionMatch m = integerType.match(type);
    if (m.hasMatch())
        return m.captured(1).isEmpty() ? WriterField::integer(name, m.captured(2).toInt())
                                       : WriterField::unsignedInteger(name, m.captured(2).toInt());
    const int width = attributeNumber(attributes, QLatin1String("WIDTH")).value_or(0);
    if (type == u"r8")
        return WriterField::floating(name, 8);
    if (type == u"r10")
        return WriterField::floating(name, 10);
    if (type == u"r4")
        return WriterField{name, makeTypeWord(BaseType::Single, 4), 0, {}, {}, {}};
    if (type == u"fixed" || type == u"fixedFMT")
        return WriterField::bcd(name, width ? width : 32,
                                attributeNumber(attributes, QLatin1String("DECIMALS")).value_or(0),
                                type == u"fixedFMT");
    if (type == u"boolean")
        return WriterField::boolean(name);
    if (type == u"date")
        return WriterField::date(name);
    if (type == u"time")
        return WriterField::time(name);
    if (type == u"dateTime")
        return WriterField::timestamp(name);
    if (type == u"SQLdateTime" || type == u"SQLdateTimeOffset")
        return WriterField::sqlTimestamp(name, type == u"SQLdateTimeOffset");
    if (type == u"string")
        return WriterField::narrowString(name, width);
    if (type == u"string.uni")
        return WriterField::wideString(name, width / 2);
    if (type == u"bin.hex") {
        const QString subtype = attributes.value(QLatin1String("SUBTYPE")).toString();
        return WriterField::blob(name, subtype.isEmpty() ? QByteArray("Binary") : subtype.toUtf8());
    }
    if (type == u"nested")
        return WriterField::nestedTable(name, {});
    return std::nullopt;
}

std::optional<QTime> timeFromXml(QStringView text)
{
    // HH:MM:SSmmm, the last five digits being seconds times 1000 plus milliseconds.
    static const QRegularExpression pattern(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d{5})$"));
    const QRegularExpressionMatch m = pattern.match(text.toString());
    if (!m.hasMatch())
        return std::nullopt;
    const int ms = m.captured(1).toInt() * 3600000 + m.captured(2).toInt() * 60000 + m.captured(3).toInt();
    if (ms >= 86400000)
        return std::nullopt;
    return QTime::fromMSecsSinceStartOfDay(ms);
}

std::optional<QDate> dateFromXml(QStringView text)
{
    const QDate date = QDate::fromString(text.toString(), QStringLiteral("yyyyMMdd"));
    return date.isValid() && text.size() == 8 ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDateTime> dateTimeFromXml(QStringView text)
{
    const std::optional<QDate> date = dateFromXml(text.left(8));
    if (!date)
        return std::nullopt;
    if (text.size() == 8)
        return QDateTime(*date, QTime(0, 0), Qt::UTC);
    if (text.size() < 10 || text[8] != u'T')
        return std::nullopt;
    const std::optional<QTime> time = timeFromXml(text.mid(9));
    return time ? std::optional<QDateTime>(QDateTime(*date, *time, Qt::UTC)) : std::nullopt;
}

std::optional<SqlTimestamp> sqlTimestampFromXml(QStringView text, bool withOffset)
{
    SqlTimestamp t;
    if (withOffset) {
        static const QRegularExpression offset(QStringLiteral("([+-])(\\d\\d):(\\d\\d)$"));
        const QRegularExpressionMatch m = offset.match(text.toString());
        if (!m.hasMatch())
            return std::nullopt;
        const int sign = m.captured(1) == u"-" ? -1 : 1;
        t.hasOffset = true;
        t.offsetHours = std::int16_t(sign * m.captured(2).toInt());
        t.offsetMinutes = std::int16_t(sign * m.captured(3).toInt());
        text = text.left(m.capturedStart(0));
    }
    const std::optional<QDateTime> dateTime = dateTimeFromXml(text);
    if (!dateTime)
        return std::nullopt;
    const QDate d = dateTime->date();
    const QTime tm = dateTime->time();
    t.year = std::int16_t(d.year());
    t.month = std::uint16_t(d.month());
    t.day = std::uint16_t(d.day());
    t.hour = std::uint16_t(tm.hour());
    t.minute = std::uint16_t(tm.minute());
    t.second = std::uint16_t(tm.second());
    t.fraction = std::uint32_t(tm.msec());
    return t;
}

template <typename T> std::optional<Cell> wrap(const std::optional<T>& value)
{
    return value ? std::optional<Cell>(Cell(*value)) : std::nullopt;
}

} // namespace

std::optional<WriterField> fieldForXmlType(const QString& name, const QString& fieldType,
                                           const QXmlStreamAttributes& attributes)
{
    std::optional<WriterField> field = baseField(name, fieldType, attributes);
    if (!field)
        return field;
    const auto flag = [&](QLatin1String attribute, std::uint16_t bit) {
        if (attributes.value(attribute).compare(u"true", Qt::CaseInsensitive) == 0)
            field->attributes |= bit;
    };
    flag(QLatin1String("required"), attribute_bits::kRequired);
    flag(QLatin1String("readonly"), attribute_bits::kReadOnly);
    flag(QLatin1String("hidden"), attribute_bits::kHidden);
    flag(QLatin1String("linkfield"), attribute_bits::kLink);
    const bool hasWidthParam = findParameter(field->params, "WIDTH") != nullptr;
    if (!hasWidthParam && attributeNumber(attributes, QLatin1String("WIDTH")))
        field->params.push_back(
            Parameter::uint16("WIDTH", *attributeNumber(attributes, QLatin1String("WIDTH"))));
    return field;
}

std::optional<Parameter> datasetParameter(const QString& name, const QString& value)
{
    const QByteArray key = name.toLatin1();
    if (name == u"CHANGE_LOG" || name == u"DEFAULT_ORDER" || name == u"PRIMARY_KEY"
        || name == u"UNIQUE_KEY") {
        std::vector<std::uint32_t> numbers;
        for (const QString& part : value.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            numbers.push_back(part.toUInt(&ok));
            if (!ok)
                return std::nullopt;
        }
        if (name == u"CHANGE_LOG")
            return Parameter::uint32Array(key, numbers);
        return Parameter::uint16Array(key, std::vector<std::uint16_t>(numbers.begin(), numbers.end()));
    }
    if (name == u"LCID" || name == u"AUTOINCVALUE") {
        bool ok = false;
        const int number = value.toInt(&ok);
        return ok ? std::optional<Parameter>(Parameter::int32(key, number)) : std::nullopt;
    }
    return Parameter::text(key, value.toUtf8());
}

std::optional<Cell> cellFromXml(const QString& fieldType, bool textMemo, const QString& text)
{
    if (fieldType.endsWith(QLatin1Char('1')) || fieldType.endsWith(QLatin1Char('2'))
        || fieldType.endsWith(QLatin1Char('4')) || fieldType.endsWith(QLatin1Char('8'))) {
        if (fieldType.startsWith(u'i') || fieldType.startsWith(u"ui"))
            return wrap(toInteger(text));
    }
    if (fieldType.startsWith(u'r')) {
        bool ok = false;
        const double number = text.toDouble(&ok);
        return ok ? std::optional<Cell>(number) : std::nullopt;
    }
    if (fieldType == u"boolean") {
        if (text.startsWith(u'T', Qt::CaseInsensitive) || text.startsWith(u'F', Qt::CaseInsensitive))
            return Cell(text.startsWith(u'T', Qt::CaseInsensitive));
        return std::nullopt;
    }
    if (fieldType == u"date")
        return wrap(dateFromXml(text));
    if (fieldType == u"time")
        return wrap(timeFromXml(text));
    if (fieldType == u"dateTime")
        return wrap(dateTimeFromXml(text));
    if (fieldType == u"SQLdateTime" || fieldType == u"SQLdateTimeOffset")
        return wrap(sqlTimestampFromXml(text, fieldType == u"SQLdateTimeOffset"));
    if (fieldType == u"fixed" || fieldType == u"fixedFMT") {
        if (!bcdFromText(text))
            return std::nullopt;
        return Cell(text.trimmed());
    }
    if (fieldType == u"bin.hex" && !textMemo) {
        const auto decoded
            = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<Cell>(decoded.decoded) : std::nullopt;
    }
    return Cell(text);
}

} // namespace qimtara::reference
