// The seven reference tables: their members, data links, files and defined fields, in the
// order in which they are created and loaded.
#pragma once

#include "reference/cds_types.h"
#include "reference/cds_writer.h"

#include <QString>
#include <vector>

namespace qimtara::reference {

struct TableDefinition {
    QString member; // e.g. "QuranCDS"
    QString dataLink; // e.g. "DataSource2"
    QString fileName; // below the data folder, e.g. "Quran.cds"
    std::vector<WriterField> fields;

    std::vector<FieldDef> fieldDefs() const;
};

const std::vector<TableDefinition>& tableDefinitions();

// A valid packet with the table's fields and no rows.
QByteArray emptyTablePacket(const TableDefinition& table);

} // namespace qimtara::reference
