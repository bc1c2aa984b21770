// Reading a table file whole, in either form; failures name the file.
#pragma once

#include "platform/whole_file.h"
#include "reference/cds_packet.h"

#include <QByteArray>
#include <QString>

namespace qimtara::reference {

using qimtara::FileView;

// A packet from a file's bytes, binary or XML. Throws CdsFormatError naming the path.
Packet parsePacket(const QByteArray& bytes, const QString& path);

// A table file's bytes, read whole once its first bytes look like a packet of either form.
// Throws FileOpenError (not a regular file, unreadable) or CdsFormatError (no signature, over
// 2 GiB) before reading the rest.
QByteArray readTableBytes(const QString& path);

// The same without a copy where the file can be mapped, for the tables read at start-up.
FileView viewTableFile(const QString& path);
// A packet over a view of a table file, keeping the mapping for as long as the packet lives.
// A file cut or written to while it was read is refused with CdsFormatError, never a crash.
Packet parsePacketView(const FileView& view, const QString& path);

// Reads and parses a file, copying its bytes: for a listing that decodes every value. Throws FileOpenError or
// CdsFormatError.
Packet readPacketFile(const QString& path);

} // namespace qimtara::reference
