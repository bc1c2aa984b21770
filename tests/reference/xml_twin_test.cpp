// The XML form against its binary twin made by the writer: the same fields and the same current
// rows, nested rows and change log included.
#include "reference/cds_error.h"
#include "reference/cds_packet.h"
#include "reference/cds_writer.h"
#include "reference/cds_xml_reader.h"
#include "reference/value_text.h"

#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

// Written as the platform writes it: one line after the declaration, memo text escaped, blobs
// in Base64 ("AAEC" is the bytes 0, 1, 2), times with five digits of seconds and milliseconds.
const char* const kXml
    = "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>"
      "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"Wide\" fieldtype=\"string.uni\" WIDTH=\"40\"/>"
      "<FIELD attrname=\"Amount\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
      "<FIELD attrname=\"Price\" fieldtype=\"fixed\" WIDTH=\"8\" DECIMALS=\"2\"/>"
      "<FIELD attrname=\"Flag\" fieldtype=\"boolean\"/>"
      "<FIELD attrname=\"Day\" fieldtype=\"date\"/>"
      "<FIELD attrname=\"At\" fieldtype=\"time\"/>"
      "<FIELD attrname=\"Stamp\" fieldtype=\"dateTime\"/>"
      "<FIELD attrname=\"Notes\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
      "<FIELD attrname=\"Data\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\"/>"
      "<FIELD attrname=\"Lines\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"Pos\" "
      "fieldtype=\"i2\"/></FIELDS>"
      "<PARAMS/></FIELD>"
      "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 1 8\" LCID=\"1033\"/></METADATA><ROWDATA>"
      "<ROW RowState=\"5\" ID=\"1\" Name=\"Fa&#231;ade\" Wide=\"&#1602;&#1605;\" Amount=\"12.5\" "
      "Price=\"-3.10\" Flag=\"TRUE\" "
      "Day=\"19960615\" At=\"01:05:03250\" Stamp=\"19881228T13:45:00500\" Notes=\"a&#013;&#010;b\" "
      "Data=\"AAEC\">"
      "<Lines><ROWLines Pos=\"1\"/><ROWLines Pos=\"2\"/></Lines></ROW>"
      "<ROW RowState=\"12\" Name=\"Neuf\" Flag=\"FALSE\" Stamp=\"20000101\"/>"
      "</ROWDATA></DATAPACKET>";

QByteArray binaryTwin()
{
    const auto q = [](const char* s) { return QString::fromUtf8(s); };
    PacketLayout layout{
        {WriterField::integer(q("ID")).required(), WriterField::narrowString(q("Name"), 20),
         WriterField::wideString(q("Wide"), 20),
         WriterField::floating(q("Amount")).withParam(Parameter::text("SUBTYPE", "Money")),
         WriterField::bcd(q("Price"), 8, 2), WriterField::boolean(q("Flag")), WriterField::date(q("Day")),
         WriterField::time(q("At")), WriterField::timestamp(q("Stamp")),
         WriterField::blob(q("Notes"), "Text"), WriterField::blob(q("Data")),
         WriterField::nestedTable(q("Lines"), {WriterField::integer(q("Pos"), 2)})},
        {Parameter::uint32Array("CHANGE_LOG", {1, 0, 4, 2, 1, 8}), Parameter::int32("LCID", 1033)},
        1252};
    const Cell null = NullCell{};
    const auto i = [](std::int64_t v) { return Cell(v); };
    const std::vector<WriterRow> rows = {
        {5,
         {i(1), Cell(q("Façade")), Cell(q("قم")), Cell(12.5), Cell(q("-3.10")), Cell(true),
          Cell(QDate(1996, 6, 15)), Cell(QTime(1, 5, 3, 250)),
          Cell(QDateTime(QDate(1988, 12, 28), QTime(13, 45, 0, 500), Qt::UTC)), Cell(q("a\r\nb")),
          Cell(QByteArray("\0\1\2", 3)), NestedCells{{{0, {i(1)}}, {0, {i(2)}}}}}},
        // The XML form has no "not changed" marker: a field absent from a ROW is null.
        {12,
         {null, Cell(q("Neuf")), null, null, null, Cell(false), null, null,
          Cell(QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)), null, null, null}},
    };
    return writePacket(layout, rows);
}

QStringList allCurrentValues(const Packet& packet)
{
    QStringList values;
    for (std::uint32_t r = 0; r < packet.level(0).physicalRowCount(); ++r) {
        for (int f = 0; f < int(packet.fields().size()); ++f) {
            const Value v = packet.value(0, r, f);
            values << valueText(v);
            if (v.kind == Value::Kind::Table) {
                for (std::uint32_t child : packet.currentRows(v.nested))
                    values << valueText(packet.value(v.nested.level, child, 0));
            }
        }
    }
    return values;
}

TEST(XmlTwin, ReadsLikeItsBinaryTwin)
{
    const Packet xml = readXmlPacket(kXml);
    const Packet binary = Packet::parse(binaryTwin());
    ASSERT_EQ(xml.fields().size(), binary.fields().size());
    for (std::size_t f = 0; f < xml.fields().size(); ++f) {
        EXPECT_EQ(xml.fields()[f].name, binary.fields()[f].name);
        EXPECT_EQ(int(xml.fields()[f].baseType()), int(binary.fields()[f].baseType())) << f;
        EXPECT_EQ(xml.fields()[f].isRequired(), binary.fields()[f].isRequired()) << f;
    }
    EXPECT_EQ(xml.rowCount(), 1u);
    EXPECT_EQ(allCurrentValues(xml), allCurrentValues(binary));
    // Spot checks that the shared values are the intended ones.
    EXPECT_EQ(valueText(xml.at(0, 1)), QStringLiteral("Neuf"));
    EXPECT_EQ(xml.rowStatus(0, 0), 5);
    EXPECT_EQ(valueText(xml.value(0, 0, 2)), QString::fromUtf8("قم"));
    EXPECT_EQ(valueText(xml.value(0, 0, 7)), QStringLiteral("01:05:03.250"));
    EXPECT_EQ(xml.value(0, 0, 10).bytes, QByteArray("\0\1\2", 3));
}

TEST(XmlTwin, MalformedValuesAreRejected)
{
    const QByteArray good = kXml;
    for (const auto& [from, to] : {std::pair{"Day=\"19960615\"", "Day=\"1996-06-15\""},
                                   {"At=\"01:05:03250\"", "At=\"1:05\""},
                                   {"Data=\"AAEC\"", "Data=\"A*EC\""},
                                   {"ID=\"1\"", "ID=\"one\""},
                                   {"fieldtype=\"i4\"", "fieldtype=\"i3\""},
                                   {"RowState=\"5\"", "RowState=\"999\""}}) {
        QByteArray bad = good;
        bad.replace(from, to);
        ASSERT_NE(bad, good) << from;
        EXPECT_THROW(readXmlPacket(bad), FormatFault) << to;
    }
}

} // namespace
