// qimtara-cli run: the polynomial run from the six edit texts, printing the columns and the notes
// box, or one box with --box. Exit status 0 after a normal end, 1 after a raised error (message on
// stderr), 3 when the evaluator returned a code (L_erreur's caption and the code on stderr).
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "primes/polynomial_run.h"

#include <optional>

using namespace qimtara;

namespace {

const QStringList kBoxes = {"ListBoxBin",   "MemoVal", "MemoPrime",      "MemoIndicePrime",
                            "MemoDistance", "MemoLog", "editExpression", "editValExp"};

// Prints each line of the run as it is made, so a long range holds nothing: the five columns
// side by side with a tab between cells (the line whose value text failed the conversion has
// empty cells in the three prime columns), or the one column --box names.
class LinePrinter : public primes::RunSink {
public:
    // column: the index of the box in kBoxes, -1 for all five columns, anything else for none.
    LinePrinter(QTextStream& out, qsizetype column)
        : m_out(out)
        , m_column(column)
    {
    }

    void start(qint64, const primes::RunPieces&) override { }

    void addLine(const primes::RunLine& line) override
    {
        if (m_column < 0) {
            for (int column = 0; column < 5; ++column) {
                if (column > 0)
                    m_out << '\t';
                if (column < 2 || line.judged)
                    printCell(line, column);
            }
            m_out << '\n';
        } else if (m_column < 5 && (m_column < 2 || line.judged)) {
            printCell(line, int(m_column));
            m_out << '\n';
        }
    }

private:
    // ListBoxBin, MemoVal, MemoPrime, MemoIndicePrime or MemoDistance (0 to 4).
    void printCell(const primes::RunLine& line, int column)
    {
        if (column == 0)
            m_out << line.expression;
        else if (column == 1 || (column == 2 && line.prime))
            m_out << line.valueText;
        else if (!line.prime)
            m_out << "...";
        else
            m_out << (column == 3 ? line.n : qint64(line.distance));
    }

    QTextStream& m_out;
    qsizetype m_column;
};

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
    const qsizetype column = parsed.hasOption("box") ? kBoxes.indexOf(box) : -1;
    LinePrinter printer(io.out, column);
    const primes::RunOutput output = primes::CalculExpression(inputs, state, {separator.front()}, printer);
    if (column >= 5) {
        const QStringList lines = box == u"MemoLog" ? output.summary
            : box == u"editExpression"              ? QStringList{output.editExpression}
                                                    : QStringList{output.editValExp};
        for (const QString& line : lines)
            io.out << line << '\n';
    } else if (column < 0) {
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
