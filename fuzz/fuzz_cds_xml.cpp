// libFuzzer target: any document given to the XML packet reader ends in a packet or in its
// error, and every value of an accepted packet can be read.
#include "reference/cds_error.h"
#include "reference/cds_xml_reader.h"

#include <cstddef>
#include <cstdint>

using namespace qimtara::reference;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const Packet packet = readXmlPacket(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
        std::vector<Value> values;
        for (int level = 0; level < packet.levelCount(); ++level) {
            for (std::uint32_t row = 0; row < packet.level(level).physicalRowCount(); ++row)
                packet.readRow(level, row, values);
        }
    } catch (const FormatFault&) {
    }
    return 0;
}
