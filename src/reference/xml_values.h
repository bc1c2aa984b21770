// The XML form's field types, parameters and value syntax, mapped to the binary form's.
#pragma once

#include "reference/cds_writer.h"

#include <QXmlStreamAttributes>
#include <optional>

namespace qimtara::reference {

// How the values of a field are written in the XML form, decided once for each field.
enum class XmlValueKind : std::uint8_t {
    Signed,
    Unsigned,
    Real,
    Single,
    Boolean,
    Date,
    Time,
    DateTime,
    SqlDateTime,
    SqlDateTimeOffset,
    Decimal,
    Base64,
    Text, // strings, and memos written as plain text
    Nested,
};
struct XmlValueType {
    XmlValueKind kind = XmlValueKind::Text;
    int bytes = 0; // integers: their stored size
};

// The value type of a fieldtype and SUBTYPE; nullopt for unknown types.
std::optional<XmlValueType> xmlValueType(const QString& fieldType, const QString& subtype);

// The field layout for a FIELD element's fieldtype and attributes; nullopt for unknown types.
// Strings keep 4-byte lengths, so no value read from XML is ever cut to fit a declared width.
std::optional<WriterField> fieldForXmlType(const QString& name, const QString& fieldType,
                                           const QXmlStreamAttributes& attributes);

// A PARAMS attribute as a parameter; nullopt when a known parameter's value is malformed.
std::optional<Parameter> datasetParameter(const QString& name, const QString& value);

// A ROW attribute's text as a cell; an empty text is a null except for text and binary values.
// nullopt when malformed or outside the range of the field's stored size.
std::optional<Cell> cellFromXml(XmlValueType type, QStringView text);

} // namespace qimtara::reference
