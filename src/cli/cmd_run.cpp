// qimtara-cli run: the polynomial run from the six edit texts, printing the columns and the notes
// box (as text, CSV or JSON), or one box with --box. A raised error ends it after the lines written
// before it; an evaluator code shows L_erreur's caption and exits 3.
#include "cli/command_registry.h"
#include "cli/decimal_separator.h"
#include "cli/run_printer.h"

#include "platform/int_text.h"
#include "primes/polynomial_run.h"
#include "primes/run_summary_text.h"

#include <exception>
#include <functional>
#include <optional>

using namespace qimtara;

namespace {

const QStringList kBoxes = {"ListBoxBin",   "MemoVal", "MemoPrime",      "MemoIndicePrime",
                            "MemoDistance", "MemoLog", "editExpression", "editValExp"};

// Hands each line of the run, as it is made, to a printer as the window's five columns show it;
// nothing is kept. A line whose value text failed the conversion has only its first two cells.
class RowSink : public primes::RunSink {
public:
    explicit RowSink(std::function<void(const cli::RunRow&)> print)
        : m_print(std::move(print))
    {
    }

    void start(qint64, const primes::RunPieces&) override { }

    void addLine(const primes::RunLine& line) override
    {
        static constexpr QStringView kNotPrime = u"...";
        if (!line.judged) {
            m_print({line.n, line.expression, line.valueText, {}, {}, {}, false});
        } else if (!line.prime) {
            m_print({line.n, line.expression, line.valueText, kNotPrime, kNotPrime, kNotPrime, true});
        } else {
            m_indice = IntToStr(line.n);
            m_distance = IntToStr(line.distance);
            m_print({line.n, line.expression, line.valueText, line.valueText, m_indice, m_distance, true});
        }
    }

private:
    std::function<void(const cli::RunRow&)> m_print;
    QString m_indice, m_distance;
};

// The cell of one of the five columns (0 to 4, in kBoxes' order); the three prime columns have
// none for a row cut short.
std::optional<QStringView> cellOf(const cli::RunRow& row, qsizetype column)
{
    if (column >= 2 && !row.complete)
        return std::nullopt;
    const QStringView cells[] = {row.expression, row.value, row.prime, row.indice, row.distance};
    return cells[column];
}

// What the window's error label stands for, in the command line's words: the function's text and
// why the evaluator refused it.
QString refusedText(const primes::RunOutput& output)
{
    static const char* const kReasons[] = {"", "unbalanced brackets", "unknown name", "malformed"};
    const int code = output.evaluatorCode;
    const QString reason = code >= 1 && code <= 3 ? QString::fromLatin1(kReasons[code]) : QString();
    return QStringLiteral("the evaluator refused the function's text '%1' (code %2%3)")
        .arg(output.lastExpression)
        .arg(code)
        .arg(reason.isEmpty() ? QString() : QStringLiteral(", ") + reason);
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
      "text (the default) prints the columns and the notes box; csv prints one table: a header row "
      "(n,expression,value,prime,distance) and one row per n, without the summary; json prints one object "
      "with "
      "the inputs, the rows and the summary."},
     {"--box ListBoxBin|MemoVal|MemoPrime|MemoIndicePrime|MemoDistance|MemoLog|editExpression|editValExp",
      "Prints only the lines of that box after the run (text only)."},
     cli::kDecimalSeparatorOption},
    "qimtara-cli run --n 0 --m 39 --format csv",
    {{0, "the run reached its end"},
     {1, "a raised error ended it (the message on stderr, after the lines written before it)"},
     {2, "the arguments were wrong"},
     {3, "the evaluator refused the function's text (the text and the evaluator's code on stderr)"}}};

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
    const qsizetype column = parsed.hasOption("box") ? kBoxes.indexOf(box) : -1;
    std::unique_ptr<cli::RunPrinter> printer;
    std::function<void(const cli::RunRow&)> print;
    if (column < 0) {
        printer = cli::makeRunPrinter(*format, io.out, inputs, *separator);
        print = [&printer](const cli::RunRow& row) { printer->row(row); };
    } else {
        print = [&io, column](const cli::RunRow& row) {
            if (column >= 5)
                return; // a box that is not a column is printed after the run
            if (const std::optional<QStringView> cell = cellOf(row, column))
                io.out << *cell << '\n';
        };
    }
    RowSink sink(std::move(print));
    const primes::RunOutput output = primes::CalculExpression(inputs, state, {*separator}, sink);
    const QStringList summary
        = output.totals ? primes::runSummaryLines(inputs, *output.totals, {*separator}) : QStringList{};
    if (printer) {
        printer->finish(summary, output.totals.value_or(primes::RunTotals{}));
    } else if (column >= 5) {
        const QStringList lines = box == u"MemoLog" ? summary
            : box == u"editExpression"              ? QStringList{output.lastExpression}
                                                    : QStringList{output.lastValueText};
        for (const QString& line : lines)
            io.out << line << '\n';
    }
    if (output.failure)
        std::rethrow_exception(output.failure);
    if (output.evaluatorFailed) {
        io.out.flush();
        io.err << "qimtara-cli run: " << refusedText(output) << '\n';
        return 3;
    }
    return 0;
}

} // namespace
