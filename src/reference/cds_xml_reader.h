// The XML form of a data packet, read with QXmlStreamReader and turned into the same in-memory
// packet as the binary form.
#pragma once

#include "reference/cds_packet.h"

#include <QByteArray>

namespace qimtara::reference {

// How a file begins, after an optional byte-order mark (UTF-8, UTF-16 in either order) and blanks:
// with "<" (the XML form), with nothing else yet, or with something else.
enum class XmlStart { Xml, Blank, Other };
XmlStart xmlStart(const QByteArray& bytes);

// True when the bytes look like the XML form.
inline bool looksLikeXml(const QByteArray& bytes) { return xmlStart(bytes) == XmlStart::Xml; }

// Throws FormatFault when the XML is not a valid data packet.
Packet readXmlPacket(const QByteArray& bytes);

} // namespace qimtara::reference
