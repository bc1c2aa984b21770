// Damaged packets: every truncation, corrupted lengths and counts, wrong magic, flipped bytes.
// Each must end in the reader's error, never in a crash or a silent misread (run these under
// the sanitizers too).
#include "english_detail.h"
#include "fixtures.h"
#include "reference/cds_error.h"
#include "reference/cds_file.h"
#include "reference/cds_packet.h"
#include "reference/cds_writer.h"
#include "reference/cds_xml_reader.h"

#include <QtEndian>
#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

// Reads every value of every level, as a user of the packet would.
void touchEverything(const Packet& packet)
{
    for (int level = 0; level < packet.levelCount(); ++level) {
        for (std::uint32_t row = 0; row < packet.level(level).physicalRowCount(); ++row) {
            for (int f = 0; f < int(packet.level(level).fields().size()); ++f) {
                const Value v = packet.value(level, row, f);
                if (v.kind == Value::Kind::Table)
                    packet.currentRows(v.nested);
            }
        }
    }
}

// True when the reader accepted the bytes; false when it raised its error.
bool readsOrFails(const QByteArray& bytes)
{
    try {
        touchEverything(looksLikeXml(bytes) ? readXmlPacket(bytes) : Packet::parse(bytes));
        return true;
    } catch (const FormatFault& fault) {
        EXPECT_FALSE(fault.detail.french.isEmpty());
        EXPECT_TRUE(test::hasEnglishDetail(fault.detail));
        return false;
    }
}

TEST(Damaged, EveryTruncationOfASmallPacketFails)
{
    const QByteArray packet = fixtures::smallMixedPacket();
    ASSERT_TRUE(readsOrFails(packet));
    for (qsizetype length = 0; length < packet.size(); ++length)
        EXPECT_FALSE(readsOrFails(packet.left(length))) << "cut at " << length;
}

TEST(Damaged, EveryTruncationOfTheNestedPacketFails)
{
    const QByteArray packet = fixtures::nestedPacket();
    for (qsizetype length = 0; length < packet.size(); ++length)
        EXPECT_FALSE(readsOrFails(packet.left(length))) << "cut at " << length;
}

TEST(Damaged, TrailingBytesAreReported) { EXPECT_FALSE(readsOrFails(fixtures::smallMixedPacket() + '\0')); }

struct Corruption {
    const char* name;
    QByteArray (*apply)(QByteArray);
    const char* fragment; // part of the detail the reader gives
};

void PrintTo(const Corruption& c, std::ostream* os) { *os << c.name; }

template <typename T> QByteArray patch(QByteArray bytes, qsizetype at, T value)
{
    if (at < 0 || at + qsizetype(sizeof(T)) > bytes.size())
        return {};
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// Byte offsets in the header: 0 magic, 4 major, 8 header size, 12 columns, 14 rows, 18 properties, 22 data
// offset.
qsizetype after(const QByteArray& bytes, const char* marker)
{
    return bytes.indexOf(marker) + qsizetype(qstrlen(marker));
}

// Every marker the corruptions look for must be found, or the patch would land elsewhere.
TEST(Damaged, FixtureHoldsTheMarkers)
{
    const QByteArray b = fixtures::smallMixedPacket();
    for (const QByteArray& marker :
         {QByteArray("\x01T"), QByteArray("CHANGE_LOG"), QByteArray("abc"), QByteArray("x\0y\0", 4),
          QByteArray("\x03\x82\x12\x50"), QByteArray("memo")})
        EXPECT_GT(b.indexOf(marker), 24) << marker.toHex().toStdString();
}

class CorruptionTest : public ::testing::TestWithParam<Corruption> { };

TEST_P(CorruptionTest, IsRejectedWithItsReason)
{
    const Corruption& c = GetParam();
    try {
        touchEverything(Packet::parse(c.apply(fixtures::smallMixedPacket())));
        ADD_FAILURE() << "accepted";
    } catch (const FormatFault& fault) {
        EXPECT_TRUE(fault.detail.french.contains(QString::fromUtf8(c.fragment)))
            << fault.detail.french.toStdString();
        EXPECT_TRUE(test::hasEnglishDetail(fault.detail));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Table, CorruptionTest,
    ::testing::Values(Corruption { "WrongMagic",
                          [](QByteArray b) { return patch<quint32>(b, 0, 0x0000ABCD); }, "signature" },
        Corruption { "Version9", [](QByteArray b) { return patch<quint16>(b, 4, 9); }, "version" },
        Corruption { "HeaderSizePastTheEnd",
            [](QByteArray b) { return patch<quint32>(b, 8, 0x7FFFFFFF); }, "en-tête" },
        Corruption { "NoColumns", [](QByteArray b) { return patch<quint16>(b, 12, 0); }, "aucun champ" },
        Corruption { "OneColumnTooMany", [](QByteArray b) { return patch<quint16>(b, 12, 8); }, "" },
        Corruption { "OneColumnTooFew", [](QByteArray b) { return patch<quint16>(b, 12, 6); }, "" },
        Corruption { "HugeRowCount", [](QByteArray b) { return patch<quint32>(b, 14, 0xFFFFFFFF); },
            "lignes annoncées" },
        Corruption {
            "OneRowTooMany", [](QByteArray b) { return patch<quint32>(b, 14, 3); }, "fin du fichier" },
        Corruption { "OneRowTooFew", [](QByteArray b) { return patch<quint32>(b, 14, 1); }, "en trop" },
        Corruption { "PartialPacket", [](QByteArray b) { return patch<quint32>(b, 18, 2); }, "partiel" },
        Corruption { "WrongDataOffset", [](QByteArray b) { return patch<quint16>(b, 22, 30); }, "annoncé" },
        Corruption {
            "EmptyFieldName", [](QByteArray b) { return patch<quint8>(b, 24, 0); }, "nom de champ vide" },
        Corruption { "FieldNamePastTheEnd", [](QByteArray b) { return patch<quint8>(b, 24, 0xFF); }, "" },
        Corruption { "UnknownType", [](QByteArray b) { return patch<quint32>(b, 26, 0x003F0004); }, "type" },
        Corruption {
            "IntOfSize3", [](QByteArray b) { return patch<quint32>(b, 26, 0x00010003); }, "taille" },
        Corruption { "NestedTableWiderThanThePacket",
            [](QByteArray b) { return patch<quint16>(b, b.indexOf("\x01T") + 2, 40); }, "colonnes" },
        Corruption { "ParameterArrayCount",
            [](QByteArray b) { return patch<quint32>(b, after(b, "CHANGE_LOG") + 4, 0x40000000); },
            "CHANGE_LOG" },
        Corruption { "ChangeLogCountNotATriple",
            [](QByteArray b) { return patch<quint32>(b, after(b, "CHANGE_LOG") + 4, 5); }, "" },
        Corruption { "StringLengthPastTheEnd",
            [](QByteArray b) { return patch<quint8>(b, b.indexOf("abc") - 1, 0xF0); }, "" },
        Corruption { "OddWideStringLength",
            [](QByteArray b) { return patch<quint8>(b, b.indexOf(QByteArray("x\0y\0", 4)) - 1, 5); },
            "impair" },
        Corruption { "BadBcdDigit",
            [](QByteArray b) { return patch<quint8>(b, b.indexOf("\x03\x82\x12\x50") + 2, 0xFA); },
            "décimale" },
        Corruption { "MemoLengthPastTheEnd",
            [](QByteArray b) { return patch<quint32>(b, b.indexOf("memo") - 4, 0x7FFFFFF0); }, "" },
        Corruption { "NestedRowCount",
            [](QByteArray b) { return patch<quint32>(b, b.indexOf("memo") + 4, 0x7FFFFFFF); },
            "lignes annoncées" }),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A BCD record holds 32 digits in its 16 bytes. A larger precision once read the bytes after
// the record (heap bytes at the end of the file) and printed them as digits.
class BcdPrecision : public ::testing::TestWithParam<int> { };

TEST_P(BcdPrecision, OverThirtyTwoDigitsIsRefused)
{
    const QByteArray packet
        = writePacket(PacketLayout{{WriterField::bcd(QStringLiteral("D"), 32, 0)}, {}, 1252},
                      {{0, {Cell(QStringLiteral("12"))}}});
    ASSERT_TRUE(packet.endsWith(QByteArray::fromHex("020012000000000000000000000000000000")))
        << "the record ends the packet";
    QByteArray damaged = packet;
    damaged[packet.size() - 18] = char(GetParam());
    try {
        touchEverything(Packet::parse(damaged));
        ADD_FAILURE() << "accepted";
    } catch (const FormatFault& fault) {
        EXPECT_TRUE(fault.detail.french.contains(QStringLiteral("32 au plus")))
            << fault.detail.french.toStdString();
        EXPECT_TRUE(fault.detail.english.contains(QStringLiteral("32 at most")))
            << fault.detail.english.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Digits, BcdPrecision, ::testing::Values(33, 64, 255),
                         [](const auto& info) { return "precision_" + std::to_string(info.param); });

TEST(Damaged, EveryFlippedByteIsReadOrRejected)
{
    const QByteArray packet = fixtures::smallMixedPacket();
    for (qsizetype at = 0; at < packet.size(); ++at) {
        for (const char mask : {char(0xFF), char(0x80), char(0x01)}) {
            QByteArray damaged = packet;
            damaged[at] = char(damaged[at] ^ mask);
            readsOrFails(damaged); // either outcome is fine; a crash is not
        }
    }
}

TEST(Damaged, TruncatedXmlFails)
{
    const QByteArray xml
        = "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
          "<FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS><PARAMS/></METADATA><ROWDATA><ROW A=\"1\"/>"
          "</ROWDATA></DATAPACKET>";
    ASSERT_TRUE(readsOrFails(xml));
    for (qsizetype length = 1; length < xml.size() - 1; ++length)
        EXPECT_FALSE(readsOrFails(xml.left(length))) << "cut at " << length;
}

TEST(Damaged, TheErrorNamesTheFile)
{
    try {
        parsePacket("not a packet at all", QStringLiteral("/data/Quran.cds"));
        ADD_FAILURE() << "accepted";
    } catch (const CdsFormatError& error) {
        EXPECT_EQ(
            error.message().toStdString(),
            "Le fichier \"/data/Quran.cds\" n'est pas une table valide : signature absente, ce n'est pas un "
            "paquet "
            "de données (octet 0)");
        EXPECT_EQ(error.englishDetail().toStdString(), "no signature, not a data packet");
    }
}

} // namespace
