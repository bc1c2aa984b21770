// qimtara-cli progressions [--table FILE]: the notes box after the progression search, over the
// built-in prime table or over the lines of FILE taken as the table box's lines.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "platform/whole_file.h"
#include "primes/builtin_tables.h"
#include "primes/progressions.h"

#include <QRegularExpression>
#include <exception>

namespace {

// A file's lines as a memo would hold them: any line break ends a line, a final one adds none.
QStringList fileLines(const QString& path)
{
    const QString text = QString::fromUtf8(qimtara::readWholeFileOrRaise(path));
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {QStringLiteral("table")}, {});
    if (!parsed.error.isEmpty() || !parsed.positional.isEmpty()) {
        io.err << "qimtara-cli progressions: "
               << (parsed.error.isEmpty() ? QStringLiteral("takes no TEXT") : parsed.error) << '\n';
        return 2;
    }
    try {
        const QStringList table = parsed.hasOption(QStringLiteral("table"))
            ? fileLines(parsed.option(QStringLiteral("table")))
            : qimtara::primes::builtInPrimeLines();
        const qimtara::primes::ProgressionOutcome outcome = qimtara::primes::searchProgressions(table);
        for (qsizetype i = 0; i < outcome.lines.size(); ++i)
            io.out << outcome.lines.at(i) << '\n';
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
    } catch (const qimtara::PlatformError& error) {
        io.out.flush();
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    {"progressions", "[--table FILE]",
     "Prints the notes box after the progression search over the built-in prime table or FILE's lines.",
     &run});

} // namespace
