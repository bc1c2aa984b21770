// libFuzzer target: any bytes given to the binary packet reader end in a packet or in its
// error, and every value of an accepted packet can be read.
#include "reference/cds_error.h"
#include "reference/cds_packet.h"

#include <cstddef>
#include <cstdint>

using namespace qimtara::reference;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const Packet packet = Packet::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        std::vector<Value> values;
        for (int level = 0; level < packet.levelCount(); ++level) {
            for (std::uint32_t row = 0; row < packet.level(level).physicalRowCount(); ++row) {
                packet.readRow(level, row, values);
                for (const Value& v : values) {
                    if (v.kind == Value::Kind::Table)
                        packet.currentRows(v.nested);
                }
            }
        }
        for (std::uint32_t row = 0; row < packet.rowCount(); ++row)
            packet.readRow(0, packet.currentRow(row), values);
    } catch (const FormatFault&) {
    }
    return 0;
}
