// The XML form's field types, parameters and value syntax, mapped to the binary form's.
#pragma once

#include "reference/cds_writer.h"

#include <QXmlStreamAttributes>
#include <optional>

namespace qimtara::reference {

// The field layout for a FIELD element's fieldtype and attributes; nullopt for unknown types.
std::optional<WriterField> fieldForXmlType(const QString& name, const QString& fieldType,
                                           const QXmlStreamAttributes& attributes);

// A PARAMS attribute as a parameter; nullopt when a known parameter's value is malformed.
std::optional<Parameter> datasetParameter(const QString& name, const QString& value);

// A ROW attribute's text as a cell of the field type; nullopt when malformed.
std::optional<Cell> cellFromXml(const QString& fieldType, bool textMemo, const QString& text);

} // namespace qimtara::reference
