// qimtara-cli eval [--decimal-separator SEP] [--tagged] [EXPR ...]: the evaluator on given texts or
// on standard input, one expression per line (a CR before the line feed is part of the text).
#include "cli/command_registry.h"
#include "cli/decimal_separator.h"
#include "cli/failure_text.h"
#include "cli/stream_device.h"

#include "expression/evaluator.h"
#include "platform/errors.h"

#include <QIODevice>

using namespace qimtara;

namespace {

// Evaluates one text and prints its outcome; false when it failed (a code or a raised error). Each
// expression's failure is its outcome, so it is told here and the next expression goes on.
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
        (tagged ? io.out : io.err) << (tagged ? "error\t" : "") << cli::failureText(error) << '\n';
    }
    return false;
}

// Lines of standard input as they come, so that a tool can write one and read its answer.
template <typename Handle> void forEachInputLine(cli::CliIo& io, Handle handle)
{
    if (QIODevice* device = io.in.device()) {
        QByteArray line;
        for (qint64 number = 1; cli::readInputLine(*device, "standard input", number, line); ++number)
            handle(QString::fromUtf8(line));
        return;
    }
    QStringList lines = io.in.readAll().split(u'\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast(); // the piece after the last line feed is no line
    for (const QString& line : lines)
        handle(line);
}

int run(const QStringList& args, cli::CliIo& io);

const cli::CliCommand kCommand{
    "eval",
    "[--tagged] [--decimal-separator SEP] [EXPR ...]",
    "Prints the value of each expression, or of each line of standard input, as the evaluator gives it; "
    "a code or an error goes to stderr.",
    &run,
    {{"--tagged",
      "Prints every outcome on stdout, after a tab-separated tag: ok and the value, code and the "
      "evaluator's code (1 unbalanced brackets, 2 unknown name, 3 malformed), or error and the message."},
     cli::kDecimalSeparatorOption,
     {"EXPR", "An expression; without any, each line of standard input is one, answered as it arrives."}},
    "qimtara-cli eval --tagged '2*(2+1)+41' 'cos(0)'",
    {{0, "every expression gave a value (with --tagged: every line was answered)"},
     {1,
      "an expression gave a code or an error, or standard input could not be read (a closed stream, a device "
      "other than a terminal or /dev/null, a line longer than 1 MiB)"},
     {2, "the arguments were wrong"}}};

const cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, cli::CliIo& io)
{
    const cli::ParsedArgs parsed = cli::parseArgs(args, kCommand.options);
    const std::optional<QChar> separator = cli::decimalSeparator(parsed);
    if (!parsed.error.isEmpty() || !separator)
        return cli::usageError(io, kCommand,
                               parsed.error.isEmpty() ? cli::decimalSeparatorProblem() : parsed.error);
    const expression::FormatSettings settings{*separator};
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

} // namespace
