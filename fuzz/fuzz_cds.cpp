// libFuzzer target: any bytes given to the binary packet reader end in a packet or in its
// error, and every value of an accepted packet's current rows, nested ones included, can be read.
// Rows are read as the program reads them, through the current view: reading every version of a
// record chained over many versions would walk the chain again for each.
#include "reference/cds_error.h"
#include "reference/cds_packet.h"

#include <cstddef>
#include <cstdint>

using namespace qimtara::reference;

namespace {

void readRows(const Packet& packet, int level, const std::vector<std::uint32_t>& rows, int depth)
{
    std::vector<Value> values;
    for (std::uint32_t row : rows) {
        packet.readRow(level, row, values);
        for (const Value& v : values) {
            if (v.kind == Value::Kind::Table && depth < 64)
                readRows(packet, v.nested.level, packet.currentRows(v.nested), depth + 1);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const Packet packet = Packet::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        for (int level = 0; level < packet.levelCount(); ++level) {
            for (std::uint32_t row = 0; row < packet.level(level).physicalRowCount(); ++row)
                packet.rowStatus(level, row);
        }
        std::vector<std::uint32_t> current;
        for (std::uint32_t row = 0; row < packet.rowCount(); ++row)
            current.push_back(packet.currentRow(row));
        readRows(packet, 0, current, 0);
    } catch (const FormatFault&) {
    }
    return 0;
}
