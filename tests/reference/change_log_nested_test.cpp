// The change log resolved into the current view, and nested tables, from writer-made fixtures.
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

void expectRejected(const QByteArray& bytes, const char* fragment)
{
    try {
        Packet::parse(bytes);
        ADD_FAILURE() << "accepted";
    } catch (const FormatFault& fault) {
        EXPECT_TRUE(fault.detail.contains(QString::fromUtf8(fragment))) << fault.detail.toStdString();
    }
}

QByteArray withChangeLog(const std::vector<std::uint32_t>& log)
{
    PacketLayout layout{
        {WriterField::integer(QStringLiteral("ID"))}, {Parameter::uint32Array("CHANGE_LOG", log)}, 1252};
    const Cell same = NotChangedCell{};
    return writePacket(layout, {{row_status::kModified, {same}}, {row_status::kModified, {same}}});
}

TEST(ChangeLog, BadLogsAreRejected)
{
    expectRejected(withChangeLog({1, 2, 8, 2, 1, 8}), "circulaire");
    expectRejected(withChangeLog({3, 0, 4}), "hors de la table");
    expectRejected(withChangeLog({1, 0}), "multiple de 3");
}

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

} // namespace
