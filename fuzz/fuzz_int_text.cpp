// Fuzz target: the integer text conversion never reads out of bounds, and what it accepts
// reads back the same from its own decimal text.
#include "platform/int_text.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto value = qimtara::tryStrToInt(text);
    if (!value)
        return 0;
    const auto again = qimtara::tryStrToInt(qimtara::IntToStr(*value));
    if (!again || *again != *value)
        std::abort();
    // A plain decimal text (no prefix) must agree with Qt's own reading of the trimmed text.
    const QString trimmed = text.trimmed();
    bool plainDecimal = !trimmed.isEmpty();
    for (qsizetype index = (trimmed.startsWith(u'-') || trimmed.startsWith(u'+')) ? 1 : 0;
         index < trimmed.size(); ++index)
        plainDecimal = plainDecimal && trimmed[index].isDigit() && trimmed[index].unicode() < 128;
    if (plainDecimal) {
        bool ok = false;
        const int reference = trimmed.toInt(&ok);
        if (!ok || reference != *value)
            std::abort();
    }
    return 0;
}
