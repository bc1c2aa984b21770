// qimtara-cli: the program's computations from the command line, one subcommand at a time.
#include "cli/command_registry.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

using namespace qimtara::cli;

namespace {

void printHelp(QTextStream& out)
{
    out << "Usage: qimtara-cli COMMAND [ARGUMENTS]\n\n"
        << "The computations of the Qimtara window, for scripts and terminals.\n\nCommands:\n";
    std::vector<CliCommand> commands = registeredCommands();
    std::sort(commands.begin(), commands.end(),
              [](const CliCommand& a, const CliCommand& b) { return qstrcmp(a.name, b.name) < 0; });
    for (const CliCommand& command : commands) {
        out << "  " << command.name << ' ' << command.usage << '\n' << "      " << command.summary << '\n';
    }
    out << "\nqimtara-cli --help shows this text.\n";
}

// "--help" among a command's options, that is before any "--" that ends them.
bool asksForHelp(const QStringList& args)
{
    const qsizetype end = args.indexOf(QStringLiteral("--"));
    const qsizetype help = args.indexOf(QStringLiteral("--help"));
    return help >= 0 && (end < 0 || help < end);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream in(stdin);
    QTextStream out(stdout);
    QTextStream err(stderr);
    CliIo io{in, out, err};

    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        printHelp(err); // a missing command is an error: the usage goes with it
        return 2;
    }
    if (args.front() == QStringLiteral("--help") || args.front() == QStringLiteral("-h")) {
        printHelp(out);
        return 0;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& command : registeredCommands()) {
        if (name == QLatin1String(command.name)) {
            if (asksForHelp(args)) {
                out << "Usage: qimtara-cli " << command.name << ' ' << command.usage << '\n'
                    << command.summary << '\n';
                return 0;
            }
            const int status = command.run(args, io);
            out.flush();
            err.flush();
            return status;
        }
    }
    err << "qimtara-cli: unknown command '" << name << "' (see qimtara-cli --help)\n";
    return 2;
}
