// Reading a table file whole, in either form; failures name the file.
#pragma once

#include "reference/cds_packet.h"

#include <QByteArray>
#include <QString>

namespace qimtara::reference {

// A packet from a file's bytes, binary or XML. Throws CdsFormatError naming the path.
Packet parsePacket(const QByteArray& bytes, const QString& path);

// A table file's bytes, read whole once its first bytes look like a packet of either form.
// Throws FileOpenError (not a regular file, unreadable) or CdsFormatError (no signature, over
// 2 GiB) before reading the rest.
QByteArray readTableBytes(const QString& path);

// Reads and parses a file. Throws FileOpenError or CdsFormatError.
Packet readPacketFile(const QString& path);

} // namespace qimtara::reference
