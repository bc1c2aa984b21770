// The change log resolved into the current view, and nested tables, from writer-made fixtures.
#include "english_detail.h"
#include "fixtures.h"
#include "reference/cds_error.h"
#include "reference/cds_packet.h"
#include "reference/value_text.h"

#include <gtest/gtest.h>

using namespace qimtara::reference;

namespace {

QStringList currentRow(const Packet& packet, std::uint32_t row)
{
    QStringList cells;
    for (int f = 0; f < int(packet.fields().size()); ++f)
        cells << valueText(packet.at(row, f));
    return cells;
}

TEST(ChangeLog, CurrentViewKeepsTheLatestVersionsWithTheirUnchangedFields)
{
    const Packet packet = Packet::parse(fixtures::changeLogPacket());
    EXPECT_EQ(packet.level(0).physicalRowCount(), 6u);
    ASSERT_EQ(packet.rowCount(), 3u); // rows 2, 5 and 6; 1 and 3 superseded, 4 deleted
    EXPECT_EQ(packet.currentRow(0), 1u);
    EXPECT_EQ(currentRow(packet, 0), (QStringList{"1", "b", "10"}));
    EXPECT_EQ(currentRow(packet, 1), (QStringList{"2", "c", "25"}));
    EXPECT_EQ(currentRow(packet, 2), (QStringList{"", "new", ""})); // ID never assigned: null
    EXPECT_EQ(packet.fieldState(0, 1, 0), Packet::FieldState::NotChanged);
}

// Three versions of one record: each field takes its value from the latest version that set it,
// however far back, and a field no version set stays null.
TEST(ChangeLog, NotChangedFieldsComeFromTheVersionThatSetThem)
{
    PacketLayout layout{
        {WriterField::integer(QStringLiteral("ID")), WriterField::narrowString(QStringLiteral("Name"), 10),
         WriterField::integer(QStringLiteral("Val")), WriterField::integer(QStringLiteral("Never"))},
        {Parameter::uint32Array("CHANGE_LOG", {1, 0, 4, 2, 1, 8, 3, 2, 8})},
        1252};
    using namespace row_status;
    const Cell same = NotChangedCell{};
    const QByteArray bytes
        = writePacket(layout,
                      {{kInserted | kOriginal,
                        {Cell(std::int64_t(1)), Cell(QStringLiteral("a")), Cell(std::int64_t(10)), same}},
                       {kInserted | kModified | kOriginal, {same, Cell(QStringLiteral("b")), same, same}},
                       {kInserted | kModified, {same, same, Cell(std::int64_t(30)), same}}});
    const Packet packet = Packet::parse(bytes);
    ASSERT_EQ(packet.rowCount(), 1u);
    EXPECT_EQ(currentRow(packet, 0), (QStringList{"1", "b", "30", ""}));
    std::vector<Value> values;
    packet.readRow(0, packet.currentRow(0), values);
    QStringList cells;
    for (const Value& v : values)
        cells << valueText(v);
    EXPECT_EQ(cells, (QStringList{"1", "b", "30", ""})) << "the whole row at once agrees";
}

// Reading a row whole and reading it field by field give the same values, on every physical row.
TEST(ChangeLog, WholeRowsAgreeWithSingleFields)
{
    for (const QByteArray& bytes :
         {fixtures::changeLogPacket(), fixtures::smallMixedPacket(), fixtures::nestedPacket()}) {
        const Packet packet = Packet::parse(bytes);
        std::vector<Value> values;
        for (int level = 0; level < packet.levelCount(); ++level) {
            for (std::uint32_t row = 0; row < packet.level(level).physicalRowCount(); ++row) {
                packet.readRow(level, row, values);
                for (int f = 0; f < int(values.size()); ++f)
                    EXPECT_EQ(valueText(values[std::size_t(f)]), valueText(packet.value(level, row, f)))
                        << "level " << level << ", row " << row << ", field " << f;
            }
        }
    }
}

void expectRejected(const QByteArray& bytes, const char* fragment)
{
    try {
        Packet::parse(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const FormatFault& fault) {
        EXPECT_TRUE(fault.detail.french.contains(QString::fromUtf8(fragment)))
            << fault.detail.french.toStdString();
        EXPECT_TRUE(test::hasEnglishDetail(fault.detail));
    }
}

// Three rows of one "not changed" field, with their statuses and a change log.
QByteArray withChangeLog(const std::vector<std::uint32_t>& log, std::vector<std::uint8_t> statuses = {})
{
    statuses.resize(3, row_status::kOriginal | row_status::kModified);
    PacketLayout layout{
        {WriterField::integer(QStringLiteral("ID"))}, {Parameter::uint32Array("CHANGE_LOG", log)}, 1252};
    const Cell same = NotChangedCell{};
    return writePacket(layout, {{statuses[0], {same}}, {statuses[1], {same}}, {statuses[2], {same}}});
}

struct BadLog {
    const char* name;
    QByteArray packet;
    const char* fragment;
};

void PrintTo(const BadLog& log, std::ostream* os) { *os << log.name; }

class BadLogTest : public ::testing::TestWithParam<BadLog> { };

TEST_P(BadLogTest, IsRejected) { expectRejected(GetParam().packet, GetParam().fragment); }

// A version is superseded once, by one later version, and is no longer current: otherwise the
// versions do not form chains, and resolving the current rows would walk them again and again.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Logs, BadLogTest, ::testing::Values(
    BadLog{"cycle", withChangeLog({1, 2, 8, 2, 1, 8}), "circulaire"},
    BadLog{"row_past_the_end", withChangeLog({4, 0, 4}), "hors de la table"},
    BadLog{"not_triples", withChangeLog({1, 0}), "multiple de 3"},
    BadLog{"row_replaced_twice", withChangeLog({2, 1, 8, 3, 1, 8}, {5, 12, 12}), "remplacée deux fois"},
    BadLog{"replaced_row_still_current", withChangeLog({2, 1, 8}, {4, 12, 4}), "encore courante"}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Nested, RowsOfEachParentAndTheFieldsAfterThem)
{
    const Packet packet = Packet::parse(fixtures::nestedPacket());
    EXPECT_EQ(packet.header().major, 2);
    EXPECT_EQ(packet.header().columnCount, 5); // ID, Lines, Pos, Text, Tail
    ASSERT_EQ(packet.levelCount(), 2);
    EXPECT_EQ(packet.level(1).fields().size(), 2u);
    ASSERT_EQ(packet.rowCount(), 4u);
    const std::vector<QStringList> expected = {{"1:un", "2:deux"}, {}, {}, {"2:reste"}};
    for (std::uint32_t row = 0; row < 4; ++row) {
        EXPECT_EQ(packet.at(row, 2).integer, (row + 1) * 100) << "the field after the nested rows";
        const Value lines = packet.at(row, 1);
        QStringList got;
        if (!lines.isNull()) {
            for (std::uint32_t child : packet.currentRows(lines.nested))
                got << valueText(packet.value(1, child, 0)) + u':' + valueText(packet.value(1, child, 1));
        }
        EXPECT_EQ(got, expected[row]) << "row " << row + 1;
    }
    EXPECT_TRUE(packet.at(2, 1).isNull());
    EXPECT_EQ(packet.at(3, 1).nested.count, 2u); // the deleted nested row is stored, not current
}

// Its rows would cost one byte each in the file and several times more in memory.
TEST(Nested, TableWithNoColumnsIsRefused)
{
    const QByteArray bytes
        = writePacket(PacketLayout{{WriterField::nestedTable(QStringLiteral("Empty"), {})}, {}, 1252},
                      {{0, {NestedCells{std::vector<WriterRow>(1000, WriterRow{0, {}})}}}});
    expectRejected(bytes, "aucune colonne");
}

} // namespace
