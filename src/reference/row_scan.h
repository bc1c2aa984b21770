// The walk over a packet's rows: every length and count checked against the bytes that remain,
// recording where each row starts when asked. It validates the rows when a packet is read, and
// indexes them when they are first read from.
#pragma once

#include "reference/byte_cursor.h"
#include "reference/cds_packet.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qimtara::reference {

class RowScan {
public:
    // offsets: one list per level, filled with each row's start; null to only check the rows.
    RowScan(const QByteArray& bytes, const std::vector<Level>& levels,
            std::vector<std::vector<std::uint32_t>>* offsets);

    // Walks the top level's rows from `pos` to the end of the bytes; throws FormatFault.
    void topRows(std::uint32_t count, std::size_t pos);

    std::vector<std::uint32_t> rowCounts; // per level
    // The top level's current view: empty and allCurrent when no row is hidden.
    std::vector<std::uint32_t> currentRows;
    bool allCurrent = true;

private:
    // A row whose fields are all present, on a level of fixed-size and length-prefixed values
    // only, is stepped over a run of fixed bytes and one length at a time.
    struct Segment {
        std::uint32_t fixedBytes; // before the prefixed value (or the row's end)
        std::uint8_t prefixWidth; // 0: the run ends the row
        bool wide;
    };
    struct FastLayout {
        bool usable = false;
        std::vector<Segment> segments;
    };
    static FastLayout fastLayoutOf(const Level& level);

    std::size_t rows(int level, std::uint32_t count, std::size_t pos);
    std::size_t beginRow(int level, std::size_t pos);
    std::size_t row(int level, std::size_t pos);
    std::size_t fastRow(int level, std::size_t pos);
    [[noreturn]] void cut(std::size_t pos, std::size_t need, Reading what) const;
    void checkBcd(const char* record, const QString& field, std::size_t at) const;
    void noteTopRow(std::uint32_t row, std::uint8_t status);

    const char* m_data;
    std::size_t m_size;
    const std::vector<Level>& m_levels;
    std::vector<std::vector<std::uint32_t>>* m_offsets;
    std::vector<FastLayout> m_fast; // per level
};

} // namespace qimtara::reference
