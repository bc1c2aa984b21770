// libFuzzer target: StrToFloat on any text. It returns a finite value or raises a conversion or
// overflow error, and what it reads is read back the same from its written text.
#include "expression/number_format.h"
#include "platform/errors.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace qimtara::expression;
    const FormatSettings settings{size > 0 && data[0] % 2 ? QChar(u',') : QChar(u'.')};
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    double value = 0;
    try {
        value = StrToFloat(text, settings);
    } catch (const qimtara::ConvertError&) {
        return 0;
    } catch (const qimtara::OverflowError&) {
        return 0;
    }
    if (!std::isfinite(value))
        std::abort();
    const QString written = FloatToStr(value, settings);
    if (FloatToStr(StrToFloat(written, settings), settings) != written)
        std::abort();
    return 0;
}
