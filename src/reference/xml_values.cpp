// Parsing the XML form's fieldtype names, PARAMS attributes and value texts.
#include "reference/xml_values.h"

#include <QRegularExpression>
#include <cfloat>
#include <cmath>

namespace qimtara::reference {
namespace {

// A whole number within the range of the field's stored size.
std::optional<std::int64_t> integerFromXml(QStringView text, XmlValueType type)
{
    bool ok = false;
    if (type.kind == XmlValueKind::Unsigned) {
        const qulonglong value = text.toULongLong(&ok);
        if (!ok || (type.bytes < 8 && value >> (8 * type.bytes)))
            return std::nullopt;
        return std::int64_t(value);
    }
    const qlonglong value = text.toLongLong(&ok);
    const qlonglong limit = type.bytes < 8 ? qlonglong(1) << (8 * type.bytes - 1) : 0;
    if (!ok || (type.bytes < 8 && (value < -limit || value >= limit)))
        return std::nullopt;
    return value;
}

std::optional<std::uint16_t> attributeNumber(const QXmlStreamAttributes& attributes, QLatin1String name)
{
    if (!attributes.hasAttribute(name))
        return std::nullopt;
    bool ok = false;
    const uint value = attributes.value(name).toUInt(&ok);
    return ok && value <= 0xFFFF ? std::optional<std::uint16_t>(std::uint16_t(value)) : std::nullopt;
}

// A varying field read from XML keeps its values whole: a 4-byte length, whatever WIDTH says.
WriterField withLongLengths(WriterField field)
{
    field.typeWord = (field.typeWord & ~std::uint32_t(0xFFFF)) | 4;
    return field;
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
        return withLongLengths(WriterField::narrowString(name, width));
    if (type == u"string.uni")
        return withLongLengths(WriterField::wideString(name, width / 2));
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

std::optional<XmlValueType> xmlValueType(const QString& fieldType, const QString& subtype)
{
    static const QRegularExpression integerType(QStringLiteral("^(u?)i([1248])$"));
    const QRegularExpressionMatch m = integerType.match(fieldType);
    if (m.hasMatch())
        return XmlValueType{m.captured(1).isEmpty() ? XmlValueKind::Signed : XmlValueKind::Unsigned,
                            m.captured(2).toInt()};
    static const std::pair<const char16_t*, XmlValueKind> kinds[] = {
        {u"r8", XmlValueKind::Real},
        {u"r10", XmlValueKind::Real},
        {u"r4", XmlValueKind::Single},
        {u"fixed", XmlValueKind::Decimal},
        {u"fixedFMT", XmlValueKind::Decimal},
        {u"boolean", XmlValueKind::Boolean},
        {u"date", XmlValueKind::Date},
        {u"time", XmlValueKind::Time},
        {u"dateTime", XmlValueKind::DateTime},
        {u"SQLdateTime", XmlValueKind::SqlDateTime},
        {u"SQLdateTimeOffset", XmlValueKind::SqlDateTimeOffset},
        {u"string", XmlValueKind::Text},
        {u"string.uni", XmlValueKind::Text},
        {u"nested", XmlValueKind::Nested},
    };
    for (const auto& [name, kind] : kinds) {
        if (fieldType == QStringView(name))
            return XmlValueType{kind, 0};
    }
    if (fieldType == u"bin.hex") // memos are written as text, other blobs in Base64
        return XmlValueType{
            subtype == u"Text" || subtype == u"WideText" ? XmlValueKind::Text : XmlValueKind::Base64, 0};
    return std::nullopt;
}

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
        const bool fieldNumbers = name != u"CHANGE_LOG"; // 16-bit: a field's position
        std::vector<std::uint32_t> numbers;
        for (const QString& part : value.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            numbers.push_back(part.toUInt(&ok));
            if (!ok || (fieldNumbers && numbers.back() > 0xFFFF))
                return std::nullopt;
        }
        if (!fieldNumbers)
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

std::optional<Cell> cellFromXml(XmlValueType type, QStringView text)
{
    if (text.isEmpty() && type.kind != XmlValueKind::Text && type.kind != XmlValueKind::Base64)
        return Cell(NullCell{}); // how writers store a null of a number, date or decimal
    switch (type.kind) {
    case XmlValueKind::Signed:
    case XmlValueKind::Unsigned:
        return wrap(integerFromXml(text, type));
    case XmlValueKind::Real:
    case XmlValueKind::Single: {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (!ok
            || (type.kind == XmlValueKind::Single && std::isfinite(number) && std::fabs(number) > FLT_MAX))
            return std::nullopt;
        return Cell(number);
    }
    case XmlValueKind::Boolean:
        if (text.startsWith(u'T', Qt::CaseInsensitive) || text.startsWith(u'F', Qt::CaseInsensitive))
            return Cell(text.startsWith(u'T', Qt::CaseInsensitive));
        return std::nullopt;
    case XmlValueKind::Date:
        return wrap(dateFromXml(text));
    case XmlValueKind::Time:
        return wrap(timeFromXml(text));
    case XmlValueKind::DateTime:
        return wrap(dateTimeFromXml(text));
    case XmlValueKind::SqlDateTime:
    case XmlValueKind::SqlDateTimeOffset:
        return wrap(sqlTimestampFromXml(text, type.kind == XmlValueKind::SqlDateTimeOffset));
    case XmlValueKind::Decimal:
        if (!bcdFromText(text.toString()))
            return std::nullopt;
        return Cell(text.trimmed().toString());
    case XmlValueKind::Base64: {
        const auto decoded
            = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        return decoded ? std::optional<Cell>(decoded.decoded) : std::nullopt;
    }
    case XmlValueKind::Text:
        return Cell(text.toString());
    case XmlValueKind::Nested:
        break;
    }
    return std::nullopt;
}

} // namespace qimtara::reference
