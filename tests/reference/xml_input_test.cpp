// The XML form beyond the vendor's own files: values the binary form's declared widths do not
// hold, empty attributes, UTF-16, and inputs built to exhaust memory or time, each kept whole or
// refused with a message about the XML file.
#include "english_detail.h"
#include "reference/cds_error.h"
#include "reference/cds_packet.h"
#include "reference/cds_xml_reader.h"
#include "reference/value_text.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

QByteArray packet(const QByteArray& fields, const QByteArray& rows, const QByteArray& params = "<PARAMS/>")
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" + fields
        + "</FIELDS>" + params + "</METADATA><ROWDATA>" + rows + "</ROWDATA></DATAPACKET>";
}

// The current rows' cells as text, "null" for a null cell.
QStringList cells(const Packet& p)
{
    QStringList out;
    for (std::uint32_t r = 0; r < p.rowCount(); ++r) {
        for (int f = 0; f < int(p.fields().size()); ++f) {
            const Value v = p.at(r, f);
            out << (v.isNull() ? QStringLiteral("null") : valueText(v));
        }
    }
    return out;
}

Detail refusal(const QByteArray& xml)
{
    try {
        readXmlPacket(xml);
    } catch (const FormatFault& fault) {
        return fault.detail;
    }
    return {};
}

struct Kept {
    const char* name;
    QByteArray xml;
    QStringList cells;
};

void PrintTo(const Kept& c, std::ostream* os) { *os << c.name; }

class KeptAsRead : public testing::TestWithParam<Kept> { };

TEST_P(KeptAsRead, ReadsBackTheSameValues)
{
    EXPECT_EQ(cells(readXmlPacket(GetParam().xml)), GetParam().cells);
}

const QByteArray k261(261, 'x');
const QByteArray k300(300, 'y');

// A string longer than its WIDTH once spilled into the next row (its length cut to one byte); an
// empty attribute of a number, date or decimal is how writers store a null.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Values, KeptAsRead, testing::Values(
    Kept{"string_longer_than_its_width",
         packet("<FIELD attrname=\"S\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"N\" fieldtype=\"i4\"/>",
                "<ROW S=\"" + k261 + "\" N=\"1\"/><ROW N=\"2\"/>"),
         {QString::fromLatin1(k261), "1", "null", "2"}},
    Kept{"string_past_255_bytes_without_width",
         packet("<FIELD attrname=\"S\" fieldtype=\"string.uni\"/>", "<ROW S=\"" + k300 + "\"/>"),
         {QString::fromLatin1(k300)}},
    Kept{"empty_attributes",
         packet("<FIELD attrname=\"R\" fieldtype=\"r8\"/><FIELD attrname=\"I\" fieldtype=\"i4\"/>"
                "<FIELD attrname=\"D\" fieldtype=\"date\"/><FIELD attrname=\"F\" fieldtype=\"fixed\" WIDTH=\"8\"/>"
                "<FIELD attrname=\"S\" fieldtype=\"string\" WIDTH=\"5\"/><FIELD attrname=\"W\" fieldtype=\"string.uni\"/>"
                "<FIELD attrname=\"M\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>",
                "<ROW R=\"\" I=\"\" D=\"\" F=\"\" S=\"\" W=\"\" M=\"\"/>"),
         {"null", "null", "null", "null", "", "", ""}},
    Kept{"integers_at_the_ends_of_their_range",
         packet("<FIELD attrname=\"A\" fieldtype=\"i1\"/><FIELD attrname=\"B\" fieldtype=\"ui1\"/>"
                "<FIELD attrname=\"C\" fieldtype=\"i2\"/><FIELD attrname=\"E\" fieldtype=\"ui8\"/>",
                "<ROW A=\"-128\" B=\"255\" C=\"32767\" E=\"18446744073709551615\"/>"),
         {"-128", "255", "32767", "18446744073709551615"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct Refused {
    const char* name;
    QByteArray xml;
    const char* fragment;
};

void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedWithItsReason : public testing::TestWithParam<Refused> { };

TEST_P(RefusedWithItsReason, NamesWhatIsWrong)
{
    const Detail detail = refusal(GetParam().xml);
    EXPECT_TRUE(detail.french.contains(QString::fromUtf8(GetParam().fragment)))
        << detail.french.toStdString();
    EXPECT_TRUE(test::hasEnglishDetail(detail));
}

QByteArray manyAttributes(int count)
{
    QByteArray fields, row = "<ROW";
    for (int i = 0; i < count; ++i) {
        fields += "<FIELD attrname=\"a" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
        row += " a" + QByteArray::number(i) + "=\"1\"";
    }
    return packet(fields, row + "/>");
}

// 8,000 fields and 20,000 rows naming none of them: 300 KB of XML for 40 MB of rows.
QByteArray emptyRowsOfManyFields()
{
    QByteArray fields;
    for (int i = 0; i < 8000; ++i)
        fields += "<FIELD attrname=\"f" + QByteArray::number(i) + "\" fieldtype=\"i4\"/>";
    QByteArray rows;
    for (int i = 0; i < 20000; ++i)
        rows += "<ROW/>";
    return packet(fields, rows);
}

const QByteArray kNested = "<FIELD attrname=\"T\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"P\" "
                           "fieldtype=\"i4\"/></FIELDS><PARAMS/></FIELD>"
                           "<FIELD attrname=\"U\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"Q\" "
                           "fieldtype=\"i4\"/></FIELDS><PARAMS/></FIELD>";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Inputs, RefusedWithItsReason, testing::Values(
    Refused{"i2_past_its_range", packet("<FIELD attrname=\"N\" fieldtype=\"i2\"/>", "<ROW N=\"70000\"/>"),
            "valeur \"70000\" incorrecte pour le champ \"N\""},
    Refused{"ui1_past_its_range", packet("<FIELD attrname=\"N\" fieldtype=\"ui1\"/>", "<ROW N=\"256\"/>"),
            "valeur \"256\" incorrecte"},
    Refused{"negative_unsigned", packet("<FIELD attrname=\"N\" fieldtype=\"ui4\"/>", "<ROW N=\"-1\"/>"),
            "valeur \"-1\" incorrecte"},
    Refused{"single_past_its_range", packet("<FIELD attrname=\"N\" fieldtype=\"r4\"/>", "<ROW N=\"1e300\"/>"),
            "valeur \"1e300\" incorrecte"},
    Refused{"field_number_past_16_bits", packet("<FIELD attrname=\"N\" fieldtype=\"i4\"/>", "",
                                                "<PARAMS DEFAULT_ORDER=\"70000\"/>"),
            "paramètre \"DEFAULT_ORDER\" incorrect"},
    Refused{"field_name_past_255_bytes",
            packet("<FIELD attrname=\"" + QByteArray(256, 'n') + "\" fieldtype=\"i4\"/>", ""),
            "nom de champ \"nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\" de 256 octets (1 à 255)"},
    Refused{"element_of_2000_attributes", manyAttributes(2000), "un élément XML porte 2000 attributs (1024 au plus)"},
    Refused{"empty_rows_of_many_fields", emptyRowsOfManyFields(), "la table prendrait plus de"},
    Refused{"nested_tables_out_of_order", packet(kNested, "<ROW><U><ROWU Q=\"1\"/></U><T><ROWT P=\"1\"/></T></ROW>"),
            "élément <T> inattendu, en double ou hors d'ordre dans une ligne"},
    Refused{"nested_table_twice", packet(kNested, "<ROW><T><ROWT P=\"1\"/></T><T/></ROW>"), "élément <T> inattendu"},
    Refused{"utf16_without_a_byte_order_mark", QByteArray("<\0?\0x\0m\0l\0", 10), "sans marque d'ordre des octets"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// As many attributes as the limit: a table of 1,000 fields still reads.
TEST(XmlInput, ARowOfAThousandFieldsReads)
{
    const Packet p = readXmlPacket(manyAttributes(1000));
    EXPECT_EQ(p.fields().size(), 1000u);
    EXPECT_EQ(cells(p), QStringList(1000, QStringLiteral("1")));
}

// The shape of a real file the reader once refused: in the change log's current row, a nested table
// whose r8 field holds PREC="" (null) and whose string fields hold "" (the empty string).
const QByteArray kEmptyAttributeSample
    = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"ID\" fieldtype=\"i4\"/><FIELD attrname=\"Nom\" fieldtype=\"string\" WIDTH=\"20\"/>"
      "<FIELD attrname=\"Mesures\" fieldtype=\"nested\"><FIELDS><FIELD attrname=\"Pos\" fieldtype=\"i4\"/>"
      "<FIELD attrname=\"PREC\" fieldtype=\"r8\"/><FIELD attrname=\"Note\" fieldtype=\"string\" "
      "WIDTH=\"10\"/>"
      "</FIELDS><PARAMS/></FIELD></FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 1 8\" LCID=\"1033\"/></METADATA>"
      "<ROWDATA><ROW RowState=\"5\" ID=\"1\" Nom=\"avant\"><Mesures><ROWMesures Pos=\"1\" PREC=\"0.5\" "
      "Note=\"a\"/></Mesures></ROW><ROW RowState=\"12\" ID=\"1\" Nom=\"\"><Mesures><ROWMesures Pos=\"1\" "
      "PREC=\"\" Note=\"\"/><ROWMesures Pos=\"2\" PREC=\"\"/></Mesures></ROW></ROWDATA></DATAPACKET>";

TEST(XmlInput, EmptyAttributeOfANumberInANestedChangeLogRowIsNull)
{
    const Packet p = readXmlPacket(kEmptyAttributeSample);
    ASSERT_EQ(p.rowCount(), 1u);
    EXPECT_EQ(p.currentRow(0), 1u);
    EXPECT_EQ(valueText(p.at(0, 0)), QStringLiteral("1"));
    EXPECT_EQ(p.at(0, 1).kind, Value::Kind::NarrowText) << "an empty string stays a string";
    EXPECT_EQ(p.at(0, 1).text, QString());
    const Value nested = p.at(0, 2);
    ASSERT_EQ(nested.kind, Value::Kind::Table);
    const std::vector<std::uint32_t> rows = p.currentRows(nested.nested);
    ASSERT_EQ(rows.size(), 2u);
    QStringList seen;
    for (std::uint32_t row : rows) {
        for (int f = 0; f < 3; ++f) {
            const Value v = p.value(nested.nested.level, row, f);
            seen << (v.isNull() ? QStringLiteral("null") : valueText(v));
        }
    }
    EXPECT_EQ(seen, (QStringList{"1", "null", "", "2", "null", "null"}));
}

// UTF-16 in either byte order, with its byte-order mark, reads as its UTF-8 twin.
TEST(XmlInput, Utf16WithAByteOrderMarkReadsLikeUtf8)
{
    const QString text = QString::fromUtf8(kEmptyAttributeSample)
                             .replace(QStringLiteral("standalone=\"yes\""),
                                      QStringLiteral("encoding=\"UTF-16\" standalone=\"yes\""));
    const QStringList expected = cells(readXmlPacket(kEmptyAttributeSample));
    for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        const QByteArray bytes = encoder(text);
        ASSERT_TRUE(looksLikeXml(bytes));
        EXPECT_EQ(cells(readXmlPacket(bytes)), expected);
    }
}

} // namespace
