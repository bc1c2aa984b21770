// Field layouts for the writer, with the type words and parameters the reference writer uses.
#include "reference/cds_writer.h"

namespace qimtara::reference {
namespace {

WriterField make(const QString& name, std::uint32_t typeWord)
{
    return WriterField{name, typeWord, 0, {}, {}, {}};
}

// Strings and var-bytes take a one-byte length prefix below 255 bytes of declared width.
std::uint16_t prefixFor(int widthBytes) { return widthBytes < 255 ? 1 : 2; }

} // namespace

WriterField& WriterField::required(bool on)
{
    attributes = on ? (attributes | attribute_bits::kRequired) : (attributes & ~attribute_bits::kRequired);
    return *this;
}

WriterField& WriterField::withParam(Parameter p)
{
    params.push_back(std::move(p));
    return *this;
}

WriterField WriterField::integer(const QString& name, int bytes)
{
    return make(name, makeTypeWord(BaseType::Int, std::uint16_t(bytes)));
}

WriterField WriterField::unsignedInteger(const QString& name, int bytes)
{
    return make(name, makeTypeWord(BaseType::UInt, std::uint16_t(bytes)));
}

WriterField WriterField::boolean(const QString& name) { return make(name, makeTypeWord(BaseType::Bool, 2)); }

WriterField WriterField::floating(const QString& name, int bytes)
{
    return make(name, makeTypeWord(BaseType::Float, std::uint16_t(bytes)));
}

WriterField WriterField::bcd(const QString& name, int precision, int scale, bool fmt)
{
    return make(name, makeTypeWord(fmt ? BaseType::FmtBcd : BaseType::Bcd, std::uint16_t(precision / 2 + 2)))
        .withParam(Parameter::uint16("WIDTH", std::uint16_t(precision)))
        .withParam(Parameter::uint16("DECIMALS", std::uint16_t(scale)));
}

WriterField WriterField::date(const QString& name) { return make(name, makeTypeWord(BaseType::Date, 4)); }

WriterField WriterField::time(const QString& name) { return make(name, makeTypeWord(BaseType::Time, 4)); }

WriterField WriterField::timestamp(const QString& name)
{
    return make(name, makeTypeWord(BaseType::Timestamp, 8));
}

WriterField WriterField::sqlTimestamp(const QString& name, bool withOffset)
{
    return withOffset ? make(name, makeTypeWord(BaseType::SqlTimestampOffset, 20))
                      : make(name, makeTypeWord(BaseType::SqlTimestamp, 16));
}

WriterField WriterField::narrowString(const QString& name, int chars)
{
    return make(name, makeTypeWord(BaseType::ZString, prefixFor(chars), type_bits::kVarying))
        .withParam(Parameter::uint16("WIDTH", std::uint16_t(chars)));
}

WriterField WriterField::wideString(const QString& name, int chars)
{
    // The declared width of a wide string counts bytes.
    return make(name, makeTypeWord(BaseType::Unicode, prefixFor(chars * 2), type_bits::kVarying))
        .withParam(Parameter::uint16("WIDTH", std::uint16_t(chars * 2)));
}

WriterField WriterField::fixedBytes(const QString& name, int bytes)
{
    return make(name, makeTypeWord(BaseType::Bytes, std::uint16_t(bytes)));
}

WriterField WriterField::varBytes(const QString& name, int bytes)
{
    return make(name, makeTypeWord(BaseType::Bytes, prefixFor(bytes), type_bits::kVarying))
        .withParam(Parameter::uint16("WIDTH", std::uint16_t(bytes)));
}

WriterField WriterField::blob(const QString& name, const QByteArray& subtype)
{
    return make(name, makeTypeWord(BaseType::Bytes, 4, type_bits::kVarying))
        .withParam(Parameter::text("SUBTYPE", subtype));
}

WriterField WriterField::nestedTable(const QString& name, std::vector<WriterField> columns)
{
    WriterField field = make(name,
                             makeTypeWord(BaseType::EmbeddedTable, std::uint16_t(columns.size()),
                                          type_bits::kPseudo | type_bits::kEmbedded));
    field.children = std::move(columns);
    return field;
}

} // namespace qimtara::reference
