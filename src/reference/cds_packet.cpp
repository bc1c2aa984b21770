// Reading values out of a parsed packet: locating a field in its row, decoding it, following
// the change log for "not changed" fields, and the current view.
#include "reference/cds_packet.h"

#include "reference/byte_cursor.h"
#include "reference/cds_error.h"
#include "reference/code_page.h"
#include "reference/row_scan.h"

#include <algorithm>
#include <cstring>

namespace qimtara::reference {
namespace {

constexpr std::uint8_t kHiddenStatus = row_status::kOriginal | row_status::kDeleted | row_status::kUnused;

void skipRow(const std::vector<Level>& levels, int level, ByteCursor& cursor);

template <typename T> T loadLe(const char* p)
{
    T value;
    std::memcpy(&value, p, sizeof(T));
    return value;
}

std::int64_t signedValue(const char* p, int size)
{
    switch (size) {
    case 1:
        return loadLe<std::int8_t>(p);
    case 2:
        return loadLe<std::int16_t>(p);
    case 4:
        return loadLe<std::int32_t>(p);
    default:
        return loadLe<std::int64_t>(p);
    }
}

SqlTimestamp sqlTimestamp(const char* p, bool withOffset)
{
    SqlTimestamp t;
    t.year = loadLe<std::int16_t>(p);
    t.month = loadLe<std::uint16_t>(p + 2);
    t.day = loadLe<std::uint16_t>(p + 4);
    t.hour = loadLe<std::uint16_t>(p + 6);
    t.minute = loadLe<std::uint16_t>(p + 8);
    t.second = loadLe<std::uint16_t>(p + 10);
    t.fraction = loadLe<std::uint32_t>(p + 12);
    t.hasOffset = withOffset;
    if (withOffset) {
        t.offsetHours = loadLe<std::int16_t>(p + 16);
        t.offsetMinutes = loadLe<std::int16_t>(p + 18);
    }
    return t;
}

QByteArray cutAtNul(QByteArray bytes)
{
    const qsizetype nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return bytes;
}

// Reuses the text's buffer, so reading row after row into the same values does not allocate.
void setWideText(QString& text, const char* p, std::size_t bytes)
{
    text.resize(qsizetype(bytes / 2));
    std::memcpy(text.data(), p, bytes / 2 * 2);
    const qsizetype nul = text.indexOf(QChar(0));
    if (nul >= 0)
        text.truncate(nul);
}

void reset(Value& v)
{
    v.kind = Value::Kind::Null;
    v.integer = 0;
    v.unsignedValue = 0;
    v.number = 0;
    if (!v.text.isEmpty())
        v.text.resize(0);
    if (!v.bytes.isEmpty())
        v.bytes.resize(0);
    v.sql = {};
    v.nested = {};
}

void skipValue(const std::vector<Level>& levels, const FieldStep& step, ByteCursor& cursor)
{
    switch (step.kind) {
    case FieldStep::Fixed:
    case FieldStep::Bcd:
        cursor.take(step.size, {"une valeur", "a value"});
        break;
    case FieldStep::Prefixed: {
        const std::uint32_t length = cursor.prefix(step.prefixWidth, {"une longueur", "a length"});
        if (!(step.prefixWidth == 4 && (length & 0x80000000u)))
            cursor.take(length, {"une valeur", "a value"});
        break;
    }
    case FieldStep::Nested: {
        const std::uint32_t count = cursor.u32({"un nombre de lignes", "a row count"});
        for (std::uint32_t i = 0; !(count & 0x80000000u) && i < count; ++i)
            skipRow(levels, step.childLevel, cursor);
        break;
    }
    }
}

} // namespace

// Rows are laid out as: status byte, two state bits per field, then the present values.
class RowWalker {
public:
    RowWalker(const std::vector<Level>& levels, const Level& level, ByteCursor& cursor)
        : m_levels(levels)
        , m_level(level)
        , m_cursor(cursor)
    {
        m_cursor.u8({"un état de ligne", "a row state"});
        m_bitmap = m_cursor.take(std::size_t(level.m_bitmapBytes), {"des marques", "the marks"});
    }
    int state(std::size_t field) const
    {
        return (static_cast<unsigned char>(m_bitmap[field >> 2]) >> ((field & 3) * 2)) & 3;
    }
    void skip(std::size_t field)
    {
        if (state(field) == 0)
            skipValue(m_levels, m_level.m_steps[field], m_cursor);
    }

private:
    const std::vector<Level>& m_levels;
    const Level& m_level;
    ByteCursor& m_cursor;
    const char* m_bitmap = nullptr;
};

namespace {

void skipRow(const std::vector<Level>& levels, int level, ByteCursor& cursor)
{
    const Level& l = levels[std::size_t(level)];
    RowWalker walker(levels, l, cursor);
    for (std::size_t i = 0; i < l.fields().size(); ++i)
        walker.skip(i);
}

} // namespace

std::uint32_t Packet::rowCount() const
{
    return m_allCurrent ? m_levels.front().physicalRowCount() : std::uint32_t(m_current.size());
}

std::uint32_t Packet::currentRow(std::uint32_t index) const
{
    return m_allCurrent ? index : m_current[index];
}

std::vector<std::uint32_t> Packet::currentRows(const NestedRows& nested) const
{
    std::vector<std::uint32_t> rows;
    for (std::uint32_t i = 0; i < nested.count; ++i) {
        if (!(rowStatus(nested.level, nested.first + i) & kHiddenStatus))
            rows.push_back(nested.first + i);
    }
    return rows;
}

std::uint8_t Packet::rowStatus(int level, std::uint32_t physicalRow) const
{
    return static_cast<std::uint8_t>(m_bytes[rowOffsets(level)[physicalRow]]);
}

const std::vector<std::uint32_t>& Packet::rowOffsets(int level) const
{
    std::call_once(m_index->built, [this] {
        RowScan scan(m_bytes, m_levels, &m_index->offsets);
        scan.topRows(m_header.rowCount, m_dataStart);
        // The same rows as the parse counted: the row scan walks the bytes on its own.
        for (std::size_t l = 0; l < m_levels.size(); ++l) {
            if (scan.rowCounts[l] != m_levels[l].physicalRowCount()) {
                m_index->offsets.clear();
                fail(
                    worded(u"le fichier a changé pendant sa lecture", u"the file changed while it was read"));
            }
        }
    });
    return m_index->offsets[std::size_t(level)];
}

Packet::Located Packet::locate(int level, std::uint32_t physicalRow, int field) const
{
    const Level& l = m_levels[std::size_t(level)];
    ByteCursor cursor(m_bytes.constData(), std::size_t(m_bytes.size()), rowOffsets(level)[physicalRow]);
    RowWalker walker(m_levels, l, cursor);
    for (int i = 0; i < field; ++i)
        walker.skip(std::size_t(i));
    const int state = walker.state(std::size_t(field));
    const FieldState fieldState = state == 0 ? FieldState::Present
        : (state & 1)                        ? FieldState::Null
                                             : FieldState::NotChanged;
    return {fieldState, cursor.here(), cursor.pos()};
}

Value Packet::value(int level, std::uint32_t physicalRow, int field) const
{
    const Level& l = m_levels[std::size_t(level)];
    // A "not changed" field takes the value of the version it replaces; the chains were
    // checked for cycles when the packet was read.
    for (;;) {
        const Located where = locate(level, physicalRow, field);
        if (where.state == FieldState::Present) {
            Value v;
            decodeInto(v, level, field, where);
            return v;
        }
        if (where.state != FieldState::NotChanged || l.m_replaces.empty() || l.m_replaces[physicalRow] == 0)
            return {};
        physicalRow = l.m_replaces[physicalRow] - 1;
    }
}

void Packet::readRow(int level, std::uint32_t physicalRow, std::vector<Value>& out) const
{
    const Level& l = m_levels[std::size_t(level)];
    out.resize(l.m_fields.size());
    std::vector<std::uint32_t> notChanged;
    ByteCursor cursor(m_bytes.constData(), std::size_t(m_bytes.size()), rowOffsets(level)[physicalRow]);
    RowWalker walker(m_levels, l, cursor);
    for (std::size_t f = 0; f < l.m_fields.size(); ++f) {
        const int state = walker.state(f);
        if (state == 0)
            decodeInto(out[f], level, int(f), {FieldState::Present, cursor.here(), cursor.pos()});
        else
            reset(out[f]);
        if (state == 2)
            notChanged.push_back(std::uint32_t(f));
        walker.skip(f);
    }
    if (!notChanged.empty())
        fillNotChanged(level, physicalRow, notChanged, out);
}

// One walk over each earlier version, for all the fields still "not changed" at once: a field
// searched from the row's start each time would cost the square of the field count.
void Packet::fillNotChanged(int level, std::uint32_t physicalRow, std::vector<std::uint32_t>& fields,
                            std::vector<Value>& out) const
{
    const Level& l = m_levels[std::size_t(level)];
    while (!fields.empty() && !l.m_replaces.empty() && l.m_replaces[physicalRow] != 0) {
        physicalRow = l.m_replaces[physicalRow] - 1;
        ByteCursor cursor(m_bytes.constData(), std::size_t(m_bytes.size()), rowOffsets(level)[physicalRow]);
        RowWalker walker(m_levels, l, cursor);
        std::size_t next = 0, stillNotChanged = 0;
        for (std::size_t f = 0; next < fields.size(); ++f) {
            if (f == fields[next]) {
                const int state = walker.state(f);
                if (state == 0)
                    decodeInto(out[f], level, int(f), {FieldState::Present, cursor.here(), cursor.pos()});
                else if (state == 2)
                    fields[stillNotChanged++] = std::uint32_t(f);
                ++next;
            }
            walker.skip(f);
        }
        fields.resize(stillNotChanged);
    }
    // What is left was never assigned in any version: it stays null.
}

void Packet::decodeInto(Value& v, int level, int field, const Located& where) const
{
    reset(v);
    const Level& l = m_levels[std::size_t(level)];
    const FieldDef& def = l.m_fields[std::size_t(field)];
    const FieldStep& step = l.m_steps[std::size_t(field)];
    const char* p = where.data;
    // Checked again here, each length read once: a value is never read past the bytes' end.
    std::size_t remaining = std::size_t(m_bytes.size()) - where.pos;
    std::size_t length = step.kind == FieldStep::Nested ? 4 : step.size;
    if (step.kind == FieldStep::Prefixed) {
        if (remaining < step.prefixWidth)
            return;
        length = ByteCursor::unsignedLe(p, step.prefixWidth);
        p += step.prefixWidth;
        remaining -= step.prefixWidth;
        if (step.prefixWidth == 4 && (length & 0x80000000u)) {
            v.kind = Value::Kind::NotFetched;
            return;
        }
    }
    if (length > remaining)
        return; // null
    switch (def.baseType()) {
    case BaseType::Int:
        v.kind = Value::Kind::Integer;
        v.integer = signedValue(p, int(length));
        break;
    case BaseType::UInt:
        v.kind = Value::Kind::Unsigned;
        v.unsignedValue = ByteCursor::unsignedLe(p, int(length));
        break;
    case BaseType::Bool:
        v.kind = Value::Kind::Boolean;
        v.integer = ByteCursor::unsignedLe(p, int(length)) != 0;
        break;
    case BaseType::Float:
        v.kind = Value::Kind::Float;
        v.number = length == 10 ? extendedToDouble(p) : loadLe<double>(p);
        break;
    case BaseType::Single:
        v.kind = Value::Kind::Float;
        v.number = loadLe<float>(p);
        break;
    case BaseType::Bcd:
    case BaseType::FmtBcd:
        v.text = bcdToText(p).value_or(QString());
        v.kind = v.text.isEmpty() ? Value::Kind::Null : Value::Kind::Decimal;
        break;
    case BaseType::Date:
    case BaseType::Time:
        v.kind = def.baseType() == BaseType::Date ? Value::Kind::Date : Value::Kind::Time;
        v.integer = loadLe<std::int32_t>(p);
        break;
    case BaseType::Timestamp:
        v.kind = Value::Kind::Timestamp;
        v.number = loadLe<double>(p);
        break;
    case BaseType::SqlTimestamp:
    case BaseType::SqlTimestampOffset:
        v.kind = Value::Kind::SqlTimestamp;
        v.sql = sqlTimestamp(p, def.baseType() == BaseType::SqlTimestampOffset);
        break;
    case BaseType::ZString:
        v.kind = Value::Kind::NarrowText;
        v.bytes = cutAtNul(QByteArray(p, qsizetype(length)));
        v.text = decodeNarrow(v.bytes, m_codePage);
        break;
    case BaseType::Unicode:
        v.kind = Value::Kind::WideText;
        setWideText(v.text, p, length);
        break;
    case BaseType::Bytes: {
        const QString subtype = def.subtype();
        if (subtype == QLatin1String("WideText")) {
            v.kind = Value::Kind::WideText;
            setWideText(v.text, p, length);
        } else if (subtype == QLatin1String("Text")) {
            v.kind = Value::Kind::NarrowText;
            v.bytes = QByteArray(p, qsizetype(length));
            v.text = decodeNarrow(v.bytes, m_codePage);
        } else {
            v.kind = Value::Kind::Bytes;
            v.bytes = QByteArray(p, qsizetype(length));
        }
        break;
    }
    case BaseType::EmbeddedTable: {
        const std::uint32_t count = loadLe<std::uint32_t>(p);
        const std::vector<std::uint32_t>& offsets = rowOffsets(step.childLevel);
        const auto first = std::lower_bound(offsets.begin(), offsets.end(), std::uint32_t(where.pos + 4));
        const auto available = std::uint32_t(offsets.end() - first);
        v.kind = Value::Kind::Table;
        v.nested = {step.childLevel, std::uint32_t(first - offsets.begin()),
                    (count & 0x80000000u) ? 0 : std::min(count, available)};
        break;
    }
    default:
        v.kind = Value::Kind::Bytes;
        v.bytes = QByteArray(p, qsizetype(length));
        break;
    }
}

qsizetype Packet::memoryBytes() const
{
    // Sizes of a few buffers, far below qsizetype's range: each term is computed in it.
    const auto bytesOf
        = [](std::size_t count, std::size_t size) { return qsizetype(count) * qsizetype(size); };
    qsizetype total = qsizetype(sizeof(Packet)) + m_bytes.capacity()
        + bytesOf(m_current.capacity(), sizeof(std::uint32_t));
    for (const std::vector<std::uint32_t>& offsets : m_index->offsets)
        total += bytesOf(offsets.capacity(), sizeof(std::uint32_t));
    for (const Level& l : m_levels) {
        total += qsizetype(sizeof(Level)) + bytesOf(l.m_replaces.capacity(), sizeof(std::uint32_t))
            + bytesOf(l.m_fields.capacity(), sizeof(FieldDef) + 64)
            + bytesOf(l.m_steps.capacity(), sizeof(FieldStep));
    }
    return total;
}

} // namespace qimtara::reference
