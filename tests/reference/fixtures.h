// Test packets made with the project's writer, each showing one thing.
#pragma once

#include "reference/cds_writer.h"

#include <QByteArray>

namespace qimtara::reference::fixtures {

// ID, Name (narrow), Val: a change log with an insert, modifications, a deletion and a field
// never assigned (see the .cpp for the rows).
QByteArray changeLogPacket();

// ID, Lines (nested: Pos, Text), Tail: rows with 2, 0, null and 2 nested rows (one deleted).
QByteArray nestedPacket();

// A little of everything in few bytes: several types, nulls, a nested table, a change log.
QByteArray smallMixedPacket();

} // namespace qimtara::reference::fixtures
