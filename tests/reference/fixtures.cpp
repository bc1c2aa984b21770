// Fixture packets for the reader's tests.
#include "fixtures.h"

namespace qimtara::reference::fixtures {
namespace {

Cell i(std::int64_t v) { return Cell(v); }
Cell s(const char* v) { return Cell(QString::fromUtf8(v)); }
const Cell kNull = NullCell{};
const Cell kSame = NotChangedCell{};

} // namespace

QByteArray changeLogPacket()
{
    PacketLayout layout{{WriterField::integer(QStringLiteral("ID")),
                         WriterField::narrowString(QStringLiteral("Name"), 10),
                         WriterField::integer(QStringLiteral("Val"))},
                        {},
                        1252};
    using namespace row_status;
    const std::vector<WriterRow> rows = {
        {kInserted | kOriginal, {i(1), s("a"), i(10)}}, // 1: inserted, then edited by 2
        {kInserted | kModified, {kSame, s("b"), kSame}}, // 2: current, ID and Val from 1
        {kInserted | kOriginal, {i(2), s("c"), i(20)}}, // 3: inserted, then edited by 5
        {kDeleted, {i(3), s("gone"), i(30)}}, // 4: deleted
        {kInserted | kModified, {kSame, kSame, i(25)}}, // 5: current, ID and Name from 3
        {kInserted, {kSame, s("new"), kNull}}, // 6: current, ID never assigned
    };
    layout.params.push_back(
        Parameter::uint32Array("CHANGE_LOG", {1, 0, 4, 2, 1, 8, 3, 0, 4, 4, 0, 2, 5, 3, 8, 6, 0, 4}));
    return writePacket(layout, rows);
}

QByteArray nestedPacket()
{
    const PacketLayout layout{
        {WriterField::integer(QStringLiteral("ID")),
         WriterField::nestedTable(QStringLiteral("Lines"),
                                  {WriterField::integer(QStringLiteral("Pos")),
                                   WriterField::wideString(QStringLiteral("Text"), 10)}),
         WriterField::integer(QStringLiteral("Tail"))},
        {},
        1252};
    const auto line = [](std::int64_t pos, const char* text, std::uint8_t status = 0) {
        return WriterRow{status, {i(pos), s(text)}};
    };
    const std::vector<WriterRow> rows = {
        {0, {i(1), NestedCells{{line(1, "un"), line(2, "deux")}}, i(100)}},
        {0, {i(2), NestedCells{{}}, i(200)}},
        {0, {i(3), kNull, i(300)}},
        {0, {i(4), NestedCells{{line(1, "effacé", row_status::kDeleted), line(2, "reste")}}, i(400)}},
    };
    return writePacket(layout, rows);
}

QByteArray smallMixedPacket()
{
    PacketLayout layout{
        {WriterField::integer(QStringLiteral("N"), 2), WriterField::narrowString(QStringLiteral("S"), 8),
         WriterField::wideString(QStringLiteral("W"), 8), WriterField::bcd(QStringLiteral("D"), 6, 2),
         WriterField::blob(QStringLiteral("M"), "Text"),
         WriterField::nestedTable(QStringLiteral("T"), {WriterField::date(QStringLiteral("Day"))})},
        {Parameter::int32("LCID", 1033)},
        1252};
    const std::vector<WriterRow> rows = {
        {row_status::kInserted | row_status::kOriginal,
         {i(7), s("abc"), s("xyz"), s("-1.25"), s("memo"), NestedCells{{{0, {Cell(QDate(2001, 2, 3))}}}}}},
        {row_status::kInserted | row_status::kModified,
         {kSame, kNull, s("é"), kNull, kSame, NestedCells{{}}}},
    };
    layout.params.push_back(Parameter::uint32Array("CHANGE_LOG", {1, 0, 4, 2, 1, 8}));
    return writePacket(layout, rows);
}

} // namespace qimtara::reference::fixtures
