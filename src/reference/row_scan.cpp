// The row walk: the hot loop of a large table keeps its position in locals and checks each length
// before it steps over it; a shortfall is reported by a cursor, which names what was cut.
#include "reference/row_scan.h"

#include "reference/byte_cursor.h"
#include "reference/cds_error.h"

namespace qimtara::reference {
namespace {

constexpr std::uint8_t kHiddenStatus = row_status::kOriginal | row_status::kDeleted | row_status::kUnused;

// Checked before anything reads the digits: a precision over 32 would read past the record.
bool isValidBcd(const char* record)
{
    const auto precision = static_cast<unsigned char>(record[0]);
    const auto signScale = static_cast<unsigned char>(record[1]);
    if (precision > kMaxBcdDigits)
        return false;
    if (signScale & 0x40)
        return true; // blank
    if ((signScale & 0x3F) > precision)
        return false;
    for (int i = 0; i < precision; ++i) {
        const auto byte = static_cast<unsigned char>(record[2 + i / 2]);
        if (((i % 2 == 0) ? byte >> 4 : byte & 0x0F) > 9)
            return false;
    }
    return true;
}

} // namespace

RowScan::RowScan(const QByteArray& bytes, const std::vector<Level>& levels,
                 std::vector<std::vector<std::uint32_t>>* offsets)
    : rowCounts(levels.size(), 0)
    , m_data(bytes.constData())
    , m_size(std::size_t(bytes.size()))
    , m_levels(levels)
    , m_offsets(offsets)
{
    if (m_offsets)
        m_offsets->assign(levels.size(), {});
    for (const Level& level : levels)
        m_fast.push_back(fastLayoutOf(level));
}

RowScan::FastLayout RowScan::fastLayoutOf(const Level& level)
{
    FastLayout layout;
    Segment run{0, 0, false};
    for (const FieldStep& step : level.m_steps) {
        if (step.kind == FieldStep::Fixed) {
            run.fixedBytes += step.size;
        } else if (step.kind == FieldStep::Prefixed) {
            run.prefixWidth = step.prefixWidth;
            run.wide = step.wide;
            layout.segments.push_back(run);
            run = {0, 0, false};
        } else {
            return {}; // decimals are checked digit by digit, embedded tables row by row
        }
    }
    layout.segments.push_back(run);
    layout.usable = true;
    return layout;
}

// The same checks as row(), for a row with no null field: a null or "not changed" mark sends
// the row back to the general walk.
std::size_t RowScan::fastRow(int levelIndex, std::size_t pos)
{
    const Level& level = m_levels[std::size_t(levelIndex)];
    const std::size_t start = pos;
    const auto need = [&](std::size_t n, Reading what) {
        if (n > m_size - pos)
            cut(pos, n, what);
    };
    need(1 + std::size_t(level.m_bitmapBytes), {"les marques de champs nuls", "the null-field marks"});
    for (int i = 0; i < level.m_bitmapBytes; ++i) {
        if (m_data[pos + 1 + std::size_t(i)] != 0)
            return row(levelIndex, start);
    }
    pos = beginRow(levelIndex, pos);
    for (const Segment& segment : m_fast[std::size_t(levelIndex)].segments) {
        need(segment.fixedBytes, {"une valeur", "a value"});
        pos += segment.fixedBytes;
        if (segment.prefixWidth == 0)
            break;
        need(segment.prefixWidth, {"la longueur d'une valeur", "a value's length"});
        const auto length = std::uint32_t(ByteCursor::unsignedLe(m_data + pos, segment.prefixWidth));
        pos += segment.prefixWidth;
        if (segment.prefixWidth == 4 && (length & 0x80000000u))
            continue; // blob not fetched: no bytes
        if (segment.wide && (length & 1))
            return row(levelIndex, start); // let the general walk name the field
        need(length, {"une valeur", "a value"});
        pos += length;
    }
    return pos;
}

void RowScan::topRows(std::uint32_t count, std::size_t pos)
{
    pos = rows(0, count, pos);
    if (pos != m_size)
        fail(worded(u"%1 octets en trop après la dernière ligne", u"%1 bytes too many after the last row",
                    m_size - pos),
             qint64(pos));
    if (m_offsets) {
        for (std::vector<std::uint32_t>& level : *m_offsets)
            level.shrink_to_fit(); // nested levels grew geometrically across their parents
    }
}

void RowScan::cut(std::size_t pos, std::size_t need, Reading what) const
{
    ByteCursor(m_data, m_size, pos).take(need, what);
    fail(worded(u"fin du fichier atteinte", u"end of file"), qint64(pos)); // not reached: take raised it
}

std::size_t RowScan::rows(int level, std::uint32_t count, std::size_t pos)
{
    const std::size_t smallestRow = 1 + std::size_t(m_levels[std::size_t(level)].m_bitmapBytes);
    if (count > (m_size - pos) / smallestRow)
        fail(worded(u"%1 lignes annoncées, le fichier ne peut en contenir que %2",
                    u"%1 rows declared, the file can hold only %2", count, (m_size - pos) / smallestRow),
             qint64(pos));
    if (m_offsets && level == 0)
        (*m_offsets)[0].reserve(count);
    const bool fast = m_fast[std::size_t(level)].usable;
    for (std::uint32_t r = 0; r < count; ++r) {
        try {
            pos = fast ? fastRow(level, pos) : row(level, pos);
        } catch (FormatFault& fault) {
            if (level == 0) {
                fault.detail.french += QStringLiteral(", ligne %1").arg(r + 1);
                fault.detail.english += QStringLiteral(", row %1").arg(r + 1);
            }
            throw;
        }
    }
    return pos;
}

void RowScan::noteTopRow(std::uint32_t row, std::uint8_t status)
{
    if (!(status & kHiddenStatus)) {
        if (!allCurrent)
            currentRows.push_back(row);
        return;
    }
    if (allCurrent) { // the rows before were all current
        allCurrent = false;
        for (std::uint32_t earlier = 0; earlier < row; ++earlier)
            currentRows.push_back(earlier);
    }
}

// A row's state byte and marks, checked, counted and recorded; where its values start.
std::size_t RowScan::beginRow(int levelIndex, std::size_t pos)
{
    const std::size_t marks = 1 + std::size_t(m_levels[std::size_t(levelIndex)].m_bitmapBytes);
    if (marks > m_size - pos)
        cut(pos, marks, {"les marques de champs nuls", "the null-field marks"});
    if (levelIndex == 0)
        noteTopRow(rowCounts[0], static_cast<std::uint8_t>(m_data[pos]));
    if (m_offsets)
        (*m_offsets)[std::size_t(levelIndex)].push_back(std::uint32_t(pos));
    ++rowCounts[std::size_t(levelIndex)];
    return pos + marks;
}

std::size_t RowScan::row(int levelIndex, std::size_t pos)
{
    const Level& level = m_levels[std::size_t(levelIndex)];
    const auto need = [&](std::size_t n, Reading what) {
        if (n > m_size - pos)
            cut(pos, n, what);
    };
    const auto* bitmap = reinterpret_cast<const unsigned char*>(m_data + pos + 1);
    pos = beginRow(levelIndex, pos);
    const std::size_t fieldCount = level.m_steps.size();
    const FieldStep* steps = level.m_steps.data();
    for (std::size_t i = 0; i < fieldCount; ++i) {
        if ((bitmap[i >> 2] >> ((i & 3) * 2)) & 3)
            continue; // null or not changed: no bytes
        const FieldStep& step = steps[i];
        switch (step.kind) {
        case FieldStep::Fixed:
            need(step.size, {"une valeur", "a value"});
            pos += step.size;
            break;
        case FieldStep::Prefixed: {
            need(step.prefixWidth, {"la longueur d'une valeur", "a value's length"});
            const auto length = std::uint32_t(ByteCursor::unsignedLe(m_data + pos, step.prefixWidth));
            pos += step.prefixWidth;
            if (step.prefixWidth == 4 && (length & 0x80000000u))
                break; // blob not fetched: no bytes
            if (step.wide && (length & 1))
                fail(worded(u"texte Unicode de %1 octets (nombre impair), champ \"%2\"",
                            u"Unicode text of %1 bytes (an odd number), field \"%2\"", length,
                            level.m_fields[i].name),
                     qint64(pos));
            need(length, {"une valeur", "a value"});
            pos += length;
            break;
        }
        case FieldStep::Bcd:
            need(kBcdBytes, {"une valeur décimale", "a decimal value"});
            checkBcd(m_data + pos, level.m_fields[i].name, pos);
            pos += kBcdBytes;
            break;
        case FieldStep::Nested: {
            need(4, {"le nombre de lignes d'une table imbriquée", "a nested table's row count"});
            const auto count = std::uint32_t(ByteCursor::unsignedLe(m_data + pos, 4));
            pos += 4;
            if (!(count & 0x80000000u)) // bit 31: rows not fetched
                pos = rows(step.childLevel, count, pos);
            break;
        }
        }
    }
    return pos;
}

void RowScan::checkBcd(const char* record, const QString& field, std::size_t at) const
{
    if (static_cast<unsigned char>(record[0]) > kMaxBcdDigits)
        fail(worded(u"valeur décimale de %1 chiffres (%2 au plus), champ \"%3\"",
                    u"decimal value of %1 digits (%2 at most), field \"%3\"",
                    static_cast<unsigned char>(record[0]), kMaxBcdDigits, field),
             qint64(at));
    if (!isValidBcd(record))
        fail(worded(u"valeur décimale mal formée, champ \"%1\"", u"malformed decimal value, field \"%1\"",
                    field),
             qint64(at));
}

} // namespace qimtara::reference
