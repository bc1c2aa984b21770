// A client-dataset data packet held in memory: the file's bytes kept whole, plus per level its
// fields, parameters and one offset per physical row. Values are decoded when asked for, so a
// row costs its stored bytes and four bytes of index.
#pragma once

#include "reference/cds_types.h"
#include "reference/cds_value.h"

#include <QByteArray>
#include <memory>
#include <mutex>
#include <vector>

namespace qimtara::reference {

struct PacketHeader {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint32_t headerSize = 0;
    std::uint16_t columnCount = 0; // every descriptor, nested ones included
    std::uint32_t rowCount = 0; // top-level physical rows
    std::uint32_t properties = 0;
    std::uint16_t dataOffset = 0;
};

// How a row walk steps over one field's stored value.
struct FieldStep {
    enum Kind : std::uint8_t { Fixed, Prefixed, Bcd, Nested };
    Kind kind = Fixed;
    std::uint8_t prefixWidth = 0; // Prefixed: 1, 2 or 4
    bool wide = false; // Prefixed: UTF-16 bytes, so the length must be even
    std::uint32_t size = 0; // Fixed: bytes
    int childLevel = -1; // Nested
};

// The rows of one level: the top level, or all rows of one embedded table across its parents.
class Level {
public:
    const std::vector<FieldDef>& fields() const { return m_fields; }
    const std::vector<Parameter>& params() const { return m_params; }
    std::uint32_t physicalRowCount() const { return m_rowCount; }

private:
    friend class PacketParser;
    friend class Packet;
    friend class RowWalker;
    friend class RowScan;

    std::vector<FieldDef> m_fields;
    std::vector<FieldStep> m_steps;
    std::vector<Parameter> m_params;
    int m_bitmapBytes = 0;
    std::uint32_t m_rowCount = 0;
    std::vector<std::uint32_t> m_replaces; // change log: the 1-based row each row replaces, 0 for none
};

// Where each physical row of each level starts. A packet with a change log is indexed when it is
// read (resolving the log needs the rows' states); any other when a row is first read from, so
// loading a large table that nothing reads costs no memory per row. Copies of a packet share it.
struct RowIndex {
    std::once_flag built;
    std::vector<std::vector<std::uint32_t>> offsets; // per level
};

// Refuses a binary packet by its first bytes and its size, before the rest is read: bytes that
// do not begin with the signature, and packets larger than the reader holds (2 GiB).
void checkPacketStart(const QByteArray& head, qint64 fileSize);

class Packet {
public:
    // Reads a binary packet; throws FormatFault when the bytes are not a valid packet. `storage`
    // keeps bytes that the packet does not own (a large file's buffer) alive as long as the packet.
    // Values are decoded from the bytes when asked for, every read checked against their end.
    static Packet parse(QByteArray bytes, std::shared_ptr<const void> storage = nullptr);

    const PacketHeader& header() const { return m_header; }
    int levelCount() const { return int(m_levels.size()); }
    const Level& level(int index) const { return m_levels[std::size_t(index)]; }
    const std::vector<FieldDef>& fields() const { return m_levels.front().fields(); }
    const std::vector<Parameter>& params() const { return m_levels.front().params(); }
    int lcid() const { return m_lcid; }
    int codePage() const { return m_codePage; }
    void setCodePage(int codePage) { m_codePage = codePage; }

    // The current view of the top level: rows kept after the change log, in file order.
    std::uint32_t rowCount() const;
    std::uint32_t currentRow(std::uint32_t index) const; // its physical row
    // The current rows of an embedded table's value.
    std::vector<std::uint32_t> currentRows(const NestedRows& nested) const;

    std::uint8_t rowStatus(int level, std::uint32_t physicalRow) const;
    // How a physical row stores a field: a value, null, or "not changed" since the version it replaces.
    enum class FieldState : std::uint8_t { Present = 0, Null = 1, NotChanged = 2 };
    FieldState fieldState(int level, std::uint32_t physicalRow, int field) const
    {
        return locate(level, physicalRow, field).state;
    }
    // A field of a physical row, a "not changed" field taking the value of the version it replaces.
    Value value(int level, std::uint32_t physicalRow, int field) const;
    // Every field of a physical row in one walk over its bytes; out is reused between rows.
    void readRow(int level, std::uint32_t physicalRow, std::vector<Value>& out) const;
    // The current view's value: row index of the current view, field of the top level.
    Value at(std::uint32_t row, int field) const { return value(0, currentRow(row), field); }

    qsizetype memoryBytes() const;
    const QByteArray& bytes() const { return m_bytes; }

private:
    friend class PacketParser;
    struct Located {
        FieldState state;
        const char* data;
        std::size_t pos;
    };
    Located locate(int level, std::uint32_t physicalRow, int field) const;
    const std::vector<std::uint32_t>& rowOffsets(int level) const;
    void decodeInto(Value& v, int level, int field, const Located& where) const;
    void fillNotChanged(int level, std::uint32_t physicalRow, std::vector<std::uint32_t>& fields,
                        std::vector<Value>& out) const;

    QByteArray m_bytes;
    std::shared_ptr<const void> m_storage; // what m_bytes refer to, when they are not their own
    std::shared_ptr<RowIndex> m_index = std::make_shared<RowIndex>();
    std::uint32_t m_dataStart = 0; // where the first row starts
    PacketHeader m_header;
    std::vector<Level> m_levels;
    std::vector<std::uint32_t>
        m_current; // physical rows of the current view, empty when all rows are current
    bool m_allCurrent = true;
    int m_lcid = 0;
    int m_codePage = 1252;
};

} // namespace qimtara::reference
