// Every field type written by the writer and read back: the value, and the position of the
// field after it, which shows that exactly the value's bytes were consumed.
#include "reference/cds_packet.h"
#include "reference/cds_writer.h"
#include "reference/value_text.h"

#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

struct TypeCase {
    const char* name;
    WriterField field;
    Cell cell;
    Value::Kind kind;
    QString text; // how the value reads back
};

void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }

class RoundTripTest : public ::testing::TestWithParam<TypeCase> { };

TEST_P(RoundTripTest, ValueAndNextFieldReadBack)
{
    const TypeCase& c = GetParam();
    const PacketLayout layout{{c.field, WriterField::integer(QStringLiteral("After"))}, {}, 1252};
    const Packet packet = Packet::parse(writePacket(layout, {{0, {c.cell, Cell(std::int64_t(-77))}}}));
    ASSERT_EQ(packet.rowCount(), 1u);
    const Value v = packet.at(0, 0);
    EXPECT_EQ(int(v.kind), int(c.kind));
    EXPECT_EQ(valueText(v).toStdString(), c.text.toStdString());
    EXPECT_EQ(packet.at(0, 1).integer, -77);
}

QByteArray bytes(const char* data, int size) { return QByteArray(data, size); }
Cell integer(std::int64_t v) { return Cell(v); }
Cell text(const char* v) { return Cell(QString::fromUtf8(v)); }
using K = Value::Kind;
QString q(const char* v) { return QString::fromUtf8(v); }

// clang-format off
INSTANTIATE_TEST_SUITE_P(EveryType, RoundTripTest,
    ::testing::Values(TypeCase { "Int8", WriterField::integer(q("F"), 1), integer(-5), K::Integer, q("-5") },
        TypeCase { "Int16", WriterField::integer(q("F"), 2), integer(-300), K::Integer, q("-300") },
        TypeCase {
            "Int32", WriterField::integer(q("F"), 4), integer(2147483647), K::Integer, q("2147483647") },
        TypeCase { "Int64", WriterField::integer(q("F"), 8), integer(-9007199254740993), K::Integer,
            q("-9007199254740993") },
        TypeCase { "Uint8", WriterField::unsignedInteger(q("F"), 1), integer(255), K::Unsigned, q("255") },
        TypeCase {
            "Uint16", WriterField::unsignedInteger(q("F"), 2), integer(65535), K::Unsigned, q("65535") },
        TypeCase { "Uint32", WriterField::unsignedInteger(q("F"), 4), integer(4294967295), K::Unsigned,
            q("4294967295") },
        TypeCase { "Uint64", WriterField::unsignedInteger(q("F"), 8), integer(-1), K::Unsigned,
            q("18446744073709551615") },
        TypeCase { "Boolean", WriterField::boolean(q("F")), Cell(true), K::Boolean, q("true") },
        TypeCase { "Double", WriterField::floating(q("F")), Cell(0.1), K::Float, q("0.1") },
        TypeCase {
            "Extended", WriterField::floating(q("F"), 10), Cell(-2.75e100), K::Float, q("-2.75e+100") },
        TypeCase { "Single", WriterField { q("F"), makeTypeWord(BaseType::Single, 4), 0, {}, {}, {} },
            Cell(1.5), K::Float, q("1.5") },
        TypeCase { "Bcd", WriterField::bcd(q("F"), 6, 2), text("-12.34"), K::Decimal, q("-12.34") },
        TypeCase { "BcdZero", WriterField::bcd(q("F"), 6, 2), text("0.00"), K::Decimal, q("0.00") },
        TypeCase { "FmtBcd", WriterField::bcd(q("F"), 19, 9, true), text("1234567890.123456789"), K::Decimal,
            q("1234567890.123456789") },
        TypeCase { "Date", WriterField::date(q("F")), Cell(QDate(1996, 6, 15)), K::Date, q("1996-06-15") },
        TypeCase { "Time", WriterField::time(q("F")), Cell(QTime(1, 5, 3, 250)), K::Time, q("01:05:03.250") },
        TypeCase { "Timestamp", WriterField::timestamp(q("F")),
            Cell(QDateTime(QDate(1988, 12, 28), QTime(13, 45, 0, 500), Qt::UTC)), K::Timestamp,
            q("1988-12-28T13:45:00.500") },
        TypeCase { "SqlTimestamp", WriterField::sqlTimestamp(q("F")),
            Cell(SqlTimestamp { 2021, 9, 27, 14, 3, 5, 123, false, 0, 0 }), K::SqlTimestamp,
            q("2021-09-27T14:03:05.123") },
        TypeCase { "SqlTimestampOffset", WriterField::sqlTimestamp(q("F"), true),
            Cell(SqlTimestamp { 2021, 9, 27, 14, 3, 5, 0, true, -3, -30 }), K::SqlTimestamp,
            q("2021-09-27T14:03:05.000-03:30") },
        TypeCase {
            "Narrow", WriterField::narrowString(q("F"), 10), text("Façade"), K::NarrowText, q("Façade") },
        TypeCase { "NarrowCutAtNul", WriterField::narrowString(q("F"), 10), Cell(bytes("ab\0cd", 5)),
            K::NarrowText, q("ab") },
        TypeCase { "Narrow2BytePrefix", WriterField::narrowString(q("F"), 300), text("long"),
            K::NarrowText, q("long") },
        TypeCase { "Wide", WriterField::wideString(q("F"), 25), text("قمطرة"), K::WideText, q("قمطرة") },
        TypeCase { "WideSize0", WriterField::wideString(q("F"), 0), text("ب"), K::WideText, q("ب") },
        TypeCase { "FixedBytes", WriterField::fixedBytes(q("F"), 4), Cell(bytes("\1\2\3\4", 4)), K::Bytes,
            q("4 bytes") },
        TypeCase { "VarBytes", WriterField::varBytes(q("F"), 20), Cell(bytes("\0\1\2", 3)), K::Bytes,
            q("3 bytes") },
        TypeCase {
            "Blob", WriterField::blob(q("F")), Cell(QByteArray(1000, 'x')), K::Bytes, q("1000 bytes") },
        TypeCase { "BlobNotFetched", WriterField::blob(q("F")), Cell(NotFetchedCell {}), K::NotFetched,
            q("(not fetched)") },
        TypeCase { "Memo", WriterField::blob(q("F"), "Text"), text("ligne 1\r\nligne 2"), K::NarrowText,
            q("ligne 1\r\nligne 2") },
        TypeCase { "WideMemo", WriterField::blob(q("F"), "WideText"), text("سورة الفاتحة"), K::WideText,
            q("سورة الفاتحة") },
        TypeCase { "Null", WriterField::integer(q("F")), Cell(NullCell {}), K::Null, QString() }),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The day numbering: 1996-06-15 is day 728,825 (checked on the real sample files).
TEST(DayNumber, MatchesTheFormatsEpoch)
{
    EXPECT_EQ(dayNumberFromDate(QDate(1996, 6, 15)), 728825);
    EXPECT_EQ(dateFromDayNumber(1), QDate(1, 1, 1));
    EXPECT_FALSE(dateFromDayNumber(0).isValid());
}

TEST(Nulls, SpreadOverTwoBitmapBytesKeepTheOtherValues)
{
    PacketLayout layout;
    for (int f = 0; f < 6; ++f)
        layout.fields.push_back(WriterField::integer(QStringLiteral("F%1").arg(f)));
    const Cell null = NullCell{};
    const Packet packet
        = Packet::parse(writePacket(layout, {{0, {null, integer(1), null, integer(3), integer(4), null}}}));
    const std::vector<QString> expected = {{}, q("1"), {}, q("3"), q("4"), {}};
    for (int f = 0; f < 6; ++f)
        EXPECT_EQ(valueText(packet.at(0, f)), expected[std::size_t(f)]) << "field " << f;
    EXPECT_TRUE(packet.at(0, 5).isNull());
}

TEST(ZeroRows, KeepTheFields)
{
    const PacketLayout layout{
        {WriterField::integer(q("A")), WriterField::wideString(q("B"), 5).required()}, {}, 1252};
    const Packet packet = Packet::parse(writePacket(layout, {}));
    EXPECT_EQ(packet.rowCount(), 0u);
    ASSERT_EQ(packet.fields().size(), 2u);
    EXPECT_EQ(packet.fields()[1].name, q("B"));
    EXPECT_TRUE(packet.fields()[1].isRequired());
    EXPECT_EQ(packet.fields()[1].width(), 10); // declared in bytes
}

TEST(CodePage, NarrowTextFollowsTheLocaleOrTheOverride)
{
    PacketLayout layout{{WriterField::narrowString(q("S"), 5)}, {Parameter::int32("LCID", 0x0401)}, 1256};
    Packet packet = Packet::parse(writePacket(layout, {{0, {Cell(QByteArray("\xC7\xE1"))}}}));
    EXPECT_EQ(packet.codePage(), 1256);
    EXPECT_EQ(packet.at(0, 0).text, q("ال"));
    packet.setCodePage(1252);
    EXPECT_EQ(packet.at(0, 0).text, q("Çá"));
}

} // namespace
