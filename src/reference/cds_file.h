// Reading a table file whole, in either form; failures name the file.
#pragma once

#include "platform/whole_file.h"
#include "reference/cds_packet.h"

#include <QByteArray>
#include <QString>

namespace qimtara::reference {

using qimtara::StampedBytes;

// A packet from a file's bytes, binary or XML. Throws CdsFormatError naming the path.
Packet parsePacket(const QByteArray& bytes, const QString& path);

// A table file's bytes, read whole once its first bytes look like a packet of either form.
// Throws FileOpenError (not a regular file, unreadable) or CdsFormatError (no signature, over
// 2 GiB) before reading the rest.
QByteArray readTableBytes(const QString& path);

// The same with the file's stamp, for the tables read at start-up.
StampedBytes readTableFile(const QString& path);
// A packet from a table file's bytes. A file cut, extended or written to between the start of
// its read and the end of the parse is refused with CdsFormatError.
Packet parseTableFile(const StampedBytes& file, const QString& path);

// Reads and parses a file, copying its bytes: for a listing that decodes every value. Throws FileOpenError or
// CdsFormatError.
Packet readPacketFile(const QString& path);

} // namespace qimtara::reference
