// Reading a table file whole, in either form; failures name the file.
#include "reference/cds_file.h"

#include "platform/whole_file.h"
#include "reference/cds_error.h"
#include "reference/cds_xml_reader.h"

namespace qimtara::reference {

Packet parsePacket(const QByteArray& bytes, const QString& path)
{
    try {
        return looksLikeXml(bytes) ? readXmlPacket(bytes) : Packet::parse(bytes);
    } catch (const FormatFault& fault) {
        throw CdsFormatError(path, fault);
    }
}

Packet readPacketFile(const QString& path) { return parsePacket(readWholeFileOrRaise(path), path); }

} // namespace qimtara::reference
