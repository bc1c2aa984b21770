// Fuzz target: a line of hunt-merge's input (any bytes) is read without reading out of bounds, and a
// row it accepts reads back the same from both of the hunt's output forms.
#include "hunt/hunt_output.h"

#include <cstdint>
#include <cstdlib>

using namespace qimtara::hunt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HuntRow row;
    if (readRowLine(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)), row)
        != LineKind::Row)
        return 0;
    for (RowFormat format : {RowFormat::Text, RowFormat::Json}) {
        const QByteArrayList lines = formatRows({row}, format).split('\n');
        HuntRow again;
        if (readRowLine(lines[format == RowFormat::Text ? 1 : 0], again) != LineKind::Row || !(again == row))
            std::abort();
    }
    return 0;
}
