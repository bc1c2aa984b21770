// The XML form of a data packet, read with QXmlStreamReader and turned into the same in-memory
// packet as the binary form.
#pragma once

#include "reference/cds_packet.h"

#include <QByteArray>

namespace qimtara::reference {

// True when the bytes look like the XML form (after an optional byte-order mark and spaces).
bool looksLikeXml(const QByteArray& bytes);

// Throws FormatFault when the XML is not a valid data packet.
Packet readXmlPacket(const QByteArray& bytes);

} // namespace qimtara::reference
