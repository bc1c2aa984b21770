// Fuzz target: a line of hunt-merge's input (any bytes) is read without reading out of bounds, a
// row it accepts reads back the same from both of the hunt's output forms, and the merge either
// takes it (only when the hunt gives that very row for its triple) or refuses it with a message.
#include "hunt/hunt_output.h"
#include "hunt/row_merger.h"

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
    RowMerger merger(1);
    const QString refusal = merger.add(row, {0, 1}, [](int) { return QStringLiteral("input"); });
    const bool exact = (row.a != 0 || row.b != 0) && rowIsExact(row); // a constant's run never ends
    if (refusal.isEmpty() != exact)
        std::abort();
    if (merger.triplesHeld() > 1)
        std::abort();
    return 0;
}
