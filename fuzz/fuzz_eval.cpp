// libFuzzer target: Eval on any text, with "." and "," as separators. Only the platform's own
// errors may leave it; codes must be 0..3 and values finite.
#include "expression/evaluator.h"
#include "platform/errors.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void evaluate(qimtara::expression::Evaluator& evaluator, const QString& text)
{
    double result = 0;
    int code = -1;
    try {
        evaluator.Eval(text, result, code);
    } catch (const qimtara::PlatformError&) {
        return;
    }
    if (code < 0 || code > 3 || !std::isfinite(result) || (code != 0 && result != 0))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static qimtara::expression::Evaluator point(qimtara::expression::FormatSettings{u'.'});
    static qimtara::expression::Evaluator comma(qimtara::expression::FormatSettings{u','});
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    evaluate(point, text);
    evaluate(comma, text);
    return 0;
}
