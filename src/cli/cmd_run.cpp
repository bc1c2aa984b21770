// qimtara-cli run: the polynomial run from the six edit texts, printing the columns and the notes
// box (as text, CSV or JSON), or one box with --box. A raised error ends it after the lines written
// before it; an evaluator code shows L_erreur's caption and exits 3.
#include "cli/command_registry.h"
#include "cli/decimal_separator.h"
#include "cli/run_printer.h"

#include "platform/int_text.h"
#include "primes/polynomial_run.h"

#include <exception>

using namespace qimtara;

namespace {

const QStringList kBoxes = {"ListBoxBin",   "MemoVal", "MemoPrime",      "MemoIndicePrime",
                            "MemoDistance", "MemoLog", "editExpression", "editValExp"};

// The lines a box holds after the run; MemoLog starts empty, so it holds the summary only.
QStringList boxLines(const primes::RunOutput& output, const QString& box)
{
    if (box == "ListBoxBin")
        return output.listBoxBin.toStringList();
    if (box == "MemoVal")
        return output.memoVal.toStringList();
    if (box == "MemoPrime")
        return output.memoPrime.toStringList();
    if (box == "MemoIndicePrime")
        return output.memoIndicePrime.toStringList();
    if (box == "MemoDistance")
        return output.memoDistance.toStringList();
    if (box == "MemoLog")
        return output.summary;
    return {box == "editExpression" ? output.editExpression : output.editValExp};
}

// The run's columns handed to the printer one n at a time.
void printRun(const primes::RunInputs& inputs, const primes::RunOutput& output, cli::RunPrinter& printer)
{
    const qint64 first = tryStrToInt(inputs.n).value_or(0); // rows exist only when n was read
    for (qsizetype row = 0; row < output.listBoxBin.size(); ++row) {
        const bool complete = row < output.memoDistance.size();
        printer.row({first + row, output.listBoxBin.at(row), output.memoVal.at(row),
                     complete ? output.memoPrime.at(row) : QStringView(),
                     complete ? output.memoIndicePrime.at(row) : QStringView(),
                     complete ? output.memoDistance.at(row) : QStringView(), complete});
    }
    printer.finish(output.summary, output.totals);
}

int run(const QStringList& args, cli::CliIo& io);

const cli::CliCommand kCommand{
    "run",
    "[--n T] [--k T] [--p T] [--m T] [--sk T] [--sp T] [--format FORMAT | --box NAME] [--decimal-separator "
    "SEP]",
    "Runs the polynomial n*(n Sk k) Sp p for every n from n to m, as the window's calculation button does, "
    "and prints the five columns side by side (tab-separated) followed by a blank line and the notes box, "
    "or one box alone.",
    &run,
    {{"--n T", "The start value's edit text (default 0)."},
     {"--k T", "The edit text of k (default 1)."},
     {"--p T", "The edit text of p (default 41)."},
     {"--m T", "The end value's edit text (default 100)."},
     {"--sk T", "The sign text placed before k (default +)."},
     {"--sp T", "The sign text placed before p (default +)."},
     {"--format text|csv|json",
      "text (the default) prints the columns and the notes box; csv prints a header row "
      "(n,expression,value,prime,distance), one row per n, then after a blank line the summary "
      "(longest_run,primes,rate); json prints one object with the inputs, the rows and the summary."},
     {"--box ListBoxBin|MemoVal|MemoPrime|MemoIndicePrime|MemoDistance|MemoLog|editExpression|editValExp",
      "Prints only the lines of that box after the run (text only)."},
     cli::kDecimalSeparatorOption},
    "qimtara-cli run --n 0 --m 39 --format csv",
    {{0, "the run reached its end"},
     {1, "a raised error ended it (the message on stderr, after the lines written before it)"},
     {2, "the arguments were wrong"},
     {3, "the evaluator refused the function's text (the error label's caption and the code on stderr)"}}};

const cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, cli::CliIo& io)
{
    const cli::ParsedArgs parsed = cli::parseArgs(args, kCommand.options);
    if (!parsed.error.isEmpty())
        return cli::usageError(io, kCommand, parsed.error);
    if (!parsed.positional.isEmpty())
        return cli::usageError(io, kCommand,
                               QStringLiteral("unexpected argument '%1'").arg(parsed.positional.front()));
    const std::optional<QChar> separator = cli::decimalSeparator(parsed);
    if (!separator)
        return cli::usageError(io, kCommand, cli::decimalSeparatorProblem());
    const std::optional<cli::RunFormat> format = cli::runFormatNamed(parsed.option("format", "text"));
    if (!format)
        return cli::usageError(io, kCommand, QStringLiteral("--format takes text, csv or json"));
    const QString box = parsed.option("box");
    if (parsed.hasOption("box") && !kBoxes.contains(box))
        return cli::usageError(io, kCommand, QStringLiteral("--box takes one of %1").arg(kBoxes.join(u", ")));
    if (parsed.hasOption("box") && *format != cli::RunFormat::Text)
        return cli::usageError(io, kCommand, QStringLiteral("--box prints text only"));

    const primes::RunInputs defaults;
    const primes::RunInputs inputs{parsed.option("n", defaults.n),   parsed.option("k", defaults.k),
                                   parsed.option("p", defaults.p),   parsed.option("m", defaults.m),
                                   parsed.option("sk", defaults.sk), parsed.option("sp", defaults.sp)};
    primes::RunState state;
    const primes::RunOutput output = primes::CalculExpression(inputs, state, {*separator});
    if (parsed.hasOption("box")) {
        for (const QString& line : boxLines(output, box))
            io.out << line << '\n';
    } else {
        printRun(inputs, output, *cli::makeRunPrinter(*format, io.out, inputs, *separator));
    }
    if (output.failure)
        std::rethrow_exception(output.failure);
    if (output.errorLabelVisible) {
        io.out.flush();
        io.err << primes::errorLabelCaption() << '\t' << output.evaluatorCode << '\n';
        return 3;
    }
    return 0;
}

} // namespace
