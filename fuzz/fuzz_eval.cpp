// libFuzzer target: Eval on any text, with "." and "," as separators. Only the platform's own
// errors may leave it; codes must be 0..3 and values finite. Wherever the exact integer path
// answers, the stages (Eval with that path off) must give code 0 and the very same double.
#include "expression/evaluator.h"
#include "expression/integer_path.h"
#include "platform/errors.h"

#include <QString>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace {

using qimtara::expression::Evaluator;
using qimtara::expression::FormatSettings;

// Eval's outcome; nothing when a platform error was raised.
std::optional<double> evaluate(Evaluator& evaluator, const QString& text)
{
    double result = 0;
    int code = -1;
    try {
        evaluator.Eval(text, result, code);
    } catch (const qimtara::PlatformError&) {
        return std::nullopt;
    }
    if (code < 0 || code > 3 || !std::isfinite(result) || (code != 0 && result != 0))
        std::abort();
    return code == 0 ? std::optional<double>(result) : std::nullopt;
}

void compareThePaths(Evaluator& stages, const QString& text, char16_t separator)
{
    const std::u16string_view view(reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size()));
    const auto exact = qimtara::expression::evaluateWholeNumbers(view, separator);
    if (!exact)
        return;
    const auto staged = evaluate(stages, text);
    if (!staged || *staged != *exact || std::signbit(*staged) != std::signbit(*exact))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Evaluator point(FormatSettings{u'.'});
    static Evaluator comma(FormatSettings{u','});
    static Evaluator pointStages(FormatSettings{u'.'}, false);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    evaluate(point, text);
    evaluate(comma, text);
    compareThePaths(pointStages, text, u'.');
    return 0;
}
