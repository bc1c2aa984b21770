// Reading a table file whole, in either form; failures name the file.
#pragma once

#include "reference/cds_packet.h"

#include <QByteArray>
#include <QString>

namespace qimtara::reference {

// A packet from a file's bytes, binary or XML. Throws CdsFormatError naming the path.
Packet parsePacket(const QByteArray& bytes, const QString& path);

// Reads and parses a file. Throws FileOpenError or CdsFormatError.
Packet readPacketFile(const QString& path);

} // namespace qimtara::reference
