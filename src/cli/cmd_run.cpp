// qimtara-cli run: the polynomial run from the six edit texts, printing the columns and the notes
// box, or one box with --box. Exit status 0 after a normal end, 1 after a raised error (message on
// stderr), 3 when the evaluator returned a code (L_erreur's caption and the code on stderr).
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "primes/polynomial_run.h"

#include <array>
#include <optional>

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

// The five columns side by side, a tab between cells, empty cells where a column is shorter.
void printColumns(const primes::RunOutput& output, QTextStream& out)
{
    const std::array<const LineStore*, 5> columns{&output.listBoxBin, &output.memoVal, &output.memoPrime,
                                                  &output.memoIndicePrime, &output.memoDistance};
    qsizetype rows = 0;
    for (const LineStore* column : columns)
        rows = std::max(rows, column->size());
    for (qsizetype row = 0; row < rows; ++row) {
        for (size_t index = 0; index < columns.size(); ++index) {
            if (index > 0)
                out << '\t';
            if (row < columns[index]->size())
                out << columns[index]->at(row);
        }
        out << '\n';
    }
}

// The outcome after the lines: 0, or 1 with the raised error's message, or 3 with L_erreur.
int reportEnd(const primes::RunOutput& output, QTextStream& err)
{
    if (output.failure) {
        try {
            std::rethrow_exception(output.failure);
        } catch (const PlatformError& error) {
            err << error.message() << '\n';
        }
        return 1;
    }
    if (output.errorLabelVisible) {
        err << primes::errorLabelCaption() << '\t' << output.evaluatorCode << '\n';
        return 3;
    }
    return 0;
}

int run(const QStringList& args, cli::CliIo& io)
{
    const QStringList valueOptions{"n", "k", "p", "m", "sk", "sp", "box", "decimal-separator"};
    const cli::ParsedArgs parsed = cli::parseArgs(args, valueOptions, {});
    const QString separator = parsed.option("decimal-separator", QString(localeDecimalSeparator()));
    const QString box = parsed.option("box");
    QString problem = parsed.error;
    if (problem.isEmpty() && !parsed.positional.isEmpty())
        problem = QStringLiteral("unexpected argument '%1'").arg(parsed.positional.front());
    if (problem.isEmpty() && separator.size() != 1)
        problem = QStringLiteral("--decimal-separator takes one character");
    if (problem.isEmpty() && parsed.hasOption("box") && !kBoxes.contains(box))
        problem = QStringLiteral("--box takes one of %1").arg(kBoxes.join(u", "));
    if (!problem.isEmpty()) {
        io.err << "qimtara-cli run: " << problem << '\n';
        return 2;
    }
    const primes::RunInputs defaults;
    const primes::RunInputs inputs{parsed.option("n", defaults.n),   parsed.option("k", defaults.k),
                                   parsed.option("p", defaults.p),   parsed.option("m", defaults.m),
                                   parsed.option("sk", defaults.sk), parsed.option("sp", defaults.sp)};
    primes::RunState state;
    const primes::RunOutput output = primes::CalculExpression(inputs, state, {separator.front()});
    if (parsed.hasOption("box")) {
        for (const QString& line : boxLines(output, box))
            io.out << line << '\n';
    } else {
        printColumns(output, io.out);
        io.out << '\n';
        for (const QString& line : output.summary)
            io.out << line << '\n';
    }
    io.out.flush();
    return reportEnd(output, io.err);
}

const cli::CommandRegistrar registrar(
    {"run", "[--n T] [--k T] [--p T] [--m T] [--sk T] [--sp T] [--box NAME] [--decimal-separator C]",
     "Runs the polynomial n*(n Sk k) Sp p for n to m: the five columns and the notes box, or one box "
     "(ListBoxBin, MemoVal, MemoPrime, MemoIndicePrime, MemoDistance, MemoLog, editExpression, editValExp).",
     &run});

} // namespace
