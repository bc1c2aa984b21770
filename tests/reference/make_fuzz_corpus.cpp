// Writes small seed files for the packet fuzzers: writer-made binary packets and XML packets.
#include "fixtures.h"
#include "reference/table_definitions.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <cstdio>

using namespace qimtara::reference;

namespace {

bool save(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray everyTypeRow()
{
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    PacketLayout layout{{WriterField::integer(q("I8"), 8), WriterField::unsignedInteger(q("U2"), 2),
                         WriterField::boolean(q("B")), WriterField::floating(q("X"), 10),
                         WriterField::bcd(q("D"), 10, 3, true), WriterField::date(q("Da")),
                         WriterField::time(q("Ti")), WriterField::timestamp(q("Ts")),
                         WriterField::sqlTimestamp(q("Sq"), true), WriterField::fixedBytes(q("Fb"), 3),
                         WriterField::blob(q("Wm"), "WideText")},
                        {Parameter::int32("LCID", 0x0401)},
                        1256};
    const std::vector<WriterRow> rows
        = {{0,
            {Cell(std::int64_t(-1)), Cell(std::int64_t(7)), Cell(true), Cell(2.5), Cell(q("-1.250")),
             Cell(QDate(2020, 2, 29)), Cell(QTime(23, 59, 59, 999)),
             Cell(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC)),
             Cell(SqlTimestamp{1999, 12, 31, 23, 59, 59, 1, true, 1, 0}), Cell(QByteArray("abc")),
             Cell(q("سورة"))}}};
    return writePacket(layout, rows);
}

const char* const kXmlSeeds[] = {
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"A\" fieldtype=\"i4\" required=\"true\"/><FIELD attrname=\"S\" fieldtype=\"string\" "
    "WIDTH=\"9\"/>"
    "<FIELD attrname=\"W\" fieldtype=\"string.uni\" WIDTH=\"20\"/><FIELD attrname=\"D\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"T\" fieldtype=\"dateTime\"/><FIELD attrname=\"M\" fieldtype=\"bin.hex\" "
    "SUBTYPE=\"Text\"/>"
    "<FIELD attrname=\"Bl\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/></FIELDS><PARAMS "
    "LCID=\"1033\"/></METADATA>"
    "<ROWDATA><ROW A=\"1\" S=\"Fa&#231;ade\" W=\"&#1602;\" D=\"19960615\" T=\"19881228T13:45:00500\" "
    "M=\"a&#013;&#010;b\" "
    "Bl=\"AAEC\"/><ROW A=\"2\"/></ROWDATA></DATAPACKET>",
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ID\" fieldtype=\"i2\"/><FIELD attrname=\"Lines\" fieldtype=\"nested\"><FIELDS>"
    "<FIELD attrname=\"Pos\" fieldtype=\"ui4\"/><FIELD attrname=\"P\" fieldtype=\"fixed\" WIDTH=\"6\" "
    "DECIMALS=\"2\"/></FIELDS>"
    "<PARAMS/></FIELD></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 1 8\"/></METADATA><ROWDATA>"
    "<ROW RowState=\"5\" ID=\"1\"><Lines><ROWLines Pos=\"1\" P=\"-3.10\"/></Lines></ROW><ROW RowState=\"12\" "
    "ID=\"1\"/>"
    "</ROWDATA></DATAPACKET>",
    // Empty attributes: null for a number, the empty text for a string, in a nested change-log row.
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"Nom\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Mesures\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"Pos\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"PREC\" fieldtype=\"r8\"/><FIELD attrname=\"Note\" fieldtype=\"string\" WIDTH=\"10\"/>"
    "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 1 8\" LCID=\"1033\"/></METADATA>"
    "<ROWDATA><ROW RowState=\"5\" ID=\"1\" Nom=\"avant\"><Mesures><ROWMesures Pos=\"1\" PREC=\"0.5\" "
    "Note=\"a\"/></Mesures></ROW><ROW RowState=\"12\" ID=\"1\" Nom=\"\"><Mesures><ROWMesures Pos=\"1\" "
    "PREC=\"\" Note=\"\"/><ROWMesures Pos=\"2\" PREC=\"\"/></Mesures></ROW></ROWDATA></DATAPACKET>",
};

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: reference_make_corpus CORPUS_FOLDER\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + u'/';
    bool ok = QDir().mkpath(root + QStringLiteral("cds")) && QDir().mkpath(root + QStringLiteral("cds_xml"));
    ok = ok && save(root + QStringLiteral("cds/change_log.cds"), fixtures::changeLogPacket());
    ok = ok && save(root + QStringLiteral("cds/nested.cds"), fixtures::nestedPacket());
    ok = ok && save(root + QStringLiteral("cds/mixed.cds"), fixtures::smallMixedPacket());
    ok = ok && save(root + QStringLiteral("cds/every_type.cds"), everyTypeRow());
    ok = ok && save(root + QStringLiteral("cds/sora_empty.cds"), emptyTablePacket(tableDefinitions()[1]));
    for (std::size_t i = 0; i < std::size(kXmlSeeds); ++i)
        ok = ok && save(root + QStringLiteral("cds_xml/seed%1.xml").arg(i + 1), QByteArray(kXmlSeeds[i]));
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    ok = ok && save(root + QStringLiteral("cds_xml/utf16.xml"), utf16(QString::fromUtf8(kXmlSeeds[0])));
    return ok ? 0 : 1;
}
