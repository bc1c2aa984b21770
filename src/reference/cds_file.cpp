// Reading a table file whole, in either form; failures name the file.
#include "reference/cds_file.h"

#include "platform/file_stamp.h"
#include "platform/whole_file.h"
#include "reference/cds_error.h"
#include "reference/cds_xml_reader.h"

namespace qimtara::reference {
namespace {

// A file is refused by its first bytes and its size before the rest is read.
void checkTableStart(const QByteArray& head, qint64 size)
{
    switch (xmlStart(head)) {
    case XmlStart::Xml:
        checkPacketStart({}, size); // the size limit only
        break;
    case XmlStart::Blank:
        break; // nothing but blanks so far: the whole file decides
    case XmlStart::Other:
        checkPacketStart(head, size);
        break;
    }
}

FileHeadCheck tableStartCheck(const QString& path)
{
    return [path](const QByteArray& head, qint64 size) {
        try {
            checkTableStart(head, size);
        } catch (const FormatFault& fault) {
            throw CdsFormatError(path, fault);
        }
    };
}

} // namespace

Packet parsePacket(const QByteArray& bytes, const QString& path)
{
    try {
        return looksLikeXml(bytes) ? readXmlPacket(bytes) : Packet::parse(bytes);
    } catch (const FormatFault& fault) {
        throw CdsFormatError(path, fault);
    }
}

QByteArray readTableBytes(const QString& path) { return readWholeFileOrRaise(path, tableStartCheck(path)); }

StampedBytes readTableFile(const QString& path)
{
    return readStampedFileOrRaise(path, tableStartCheck(path));
}

Packet parseTableFile(const StampedBytes& file, const QString& path)
{
    // Bytes read while the file was cut or rewritten may be a mix of two versions, and may fail
    // anywhere: the change is what the user is told.
    const auto refuseIfChanged = [&] {
        if (file.stamp && file.stamp->changed())
            throw CdsFormatError(path,
                                 FormatFault{worded(u"le fichier a changé pendant sa lecture",
                                                    u"the file changed while it was read")});
    };
    try {
        Packet packet
            = looksLikeXml(file.bytes) ? readXmlPacket(file.bytes) : Packet::parse(file.bytes, file.storage);
        refuseIfChanged();
        return packet;
    } catch (const FormatFault& fault) {
        refuseIfChanged();
        throw CdsFormatError(path, fault);
    }
}

Packet readPacketFile(const QString& path) { return parsePacket(readTableBytes(path), path); }

} // namespace qimtara::reference
