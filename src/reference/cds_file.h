// Reading a table file whole, in either form; failures name the file.
#pragma once

#include "reference/cds_packet.h"

#include <QByteArray>
#include <QString>

namespace qimtara::reference {

// The file's bytes, or the errno of the failure to open or read it.
struct FileBytes {
    QByteArray bytes;
    int error = 0;
};
FileBytes readWholeFile(const QString& path);

// The operating system's reason for errno, worded by the platform and without trailing spaces,
// line breaks or full stops; a missing folder is told apart from a missing file.
QString openFailureReason(const QString& path, int error);

// A packet from a file's bytes, binary or XML. Throws CdsFormatError naming the path.
Packet parsePacket(const QByteArray& bytes, const QString& path);

// Reads and parses a file. Throws FileOpenError or CdsFormatError.
Packet readPacketFile(const QString& path);

} // namespace qimtara::reference
