// qimtara-cli eval [--decimal-separator C] [--tagged] [EXPR ...]: the evaluator on given texts or
// on standard input, one expression per line (a CR before the line feed is part of the text).
#include "cli/command_registry.h"

#include "expression/evaluator.h"
#include "platform/errors.h"
#include "platform/program_folder.h"

#include <QIODevice>

using namespace qimtara;

namespace {

// Evaluates one text and prints its outcome; false when it failed (a code or a raised error).
bool evaluateOne(expression::Evaluator& evaluator, const expression::FormatSettings& settings,
                 const QString& text, bool tagged, cli::CliIo& io)
{
    try {
        double result = 0;
        int code = 0;
        evaluator.Eval(text, result, code);
        if (code == expression::kEvaluated) {
            io.out << (tagged ? "ok\t" : "") << expression::FloatToStr(result, settings) << '\n';
            return true;
        }
        (tagged ? io.out : io.err) << "code\t" << code << '\n';
    } catch (const PlatformError& error) {
        (tagged ? io.out : io.err) << (tagged ? "error\t" : "") << error.message() << '\n';
    }
    return false;
}

// Lines of standard input as they come, so that a tool can write one and read its answer.
template <typename Handle> void forEachInputLine(cli::CliIo& io, Handle handle)
{
    if (QIODevice* device = io.in.device()) {
        for (QByteArray line = device->readLine(); !line.isEmpty(); line = device->readLine()) {
            if (line.endsWith('\n'))
                line.chop(1);
            handle(QString::fromUtf8(line));
        }
        return;
    }
    QStringList lines = io.in.readAll().split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the piece after the last line feed is no line
    for (const QString& line : lines)
        handle(line);
}

int run(const QStringList& args, cli::CliIo& io)
{
    const cli::ParsedArgs parsed
        = cli::parseArgs(args, {QStringLiteral("decimal-separator")}, {QStringLiteral("tagged")});
    const QString separator
        = parsed.option(QStringLiteral("decimal-separator"), QString(localeDecimalSeparator()));
    if (!parsed.error.isEmpty() || separator.size() != 1) {
        io.err << "qimtara-cli eval: "
               << (parsed.error.isEmpty() ? QStringLiteral("--decimal-separator takes one character")
                                          : parsed.error)
               << '\n';
        return 2;
    }
    const expression::FormatSettings settings{separator.front()};
    const bool tagged = parsed.hasFlag(QStringLiteral("tagged"));
    expression::Evaluator evaluator(settings);
    bool allEvaluated = true;
    auto handle = [&](const QString& text) {
        allEvaluated = evaluateOne(evaluator, settings, text, tagged, io) && allEvaluated;
        io.out.flush();
        io.err.flush();
    };
    if (!parsed.positional.isEmpty()) {
        for (const QString& text : parsed.positional)
            handle(text);
    } else {
        forEachInputLine(io, handle);
    }
    return tagged || allEvaluated ? 0 : 1;
}

const cli::CommandRegistrar
    registrar({"eval", "[--decimal-separator C] [--tagged] [EXPR ...]",
               "Prints the value of each expression (or of each line of standard input); "
               "--tagged prints ok/code/error and a tab before each outcome.",
               &run});

} // namespace
