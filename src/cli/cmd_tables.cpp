// qimtara-cli tables [FOLDER]: loads the seven reference tables the way the window does.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "reference/reference_tables.h"

#include <QDir>
#include <exception>

using namespace qimtara::reference;

namespace {

void printTables(const ReferenceTables& tables, QTextStream& out)
{
    for (const ReferenceTable& table : tables.tables()) {
        out << table.definition().member << '\t' << tableStateName(table.state()) << '\t'
            << table.fields().size() << '\t' << table.rowCount() << '\n';
    }
}

int run(const QStringList& args, qimtara::cli::CliIo& io);

const qimtara::cli::CliCommand kCommand{
    "tables",
    "[FOLDER]",
    "Loads the seven reference tables as the window does at start-up and prints, for each, its name, state "
    "(loaded, empty, closed or absent), field count and row count; the loading error goes to stderr.",
    &run,
    {{"FOLDER",
      "The folder of the table files. Without it, the folders the window reads: Data/Dat beside "
      "the program, or for an installed program each file from the user's data folder when it "
      "holds one, else from the installed tables."}},
    "qimtara-cli tables",
    {{0, "every table loaded"},
     {1, "a table failed to load: the states of all seven, then its error on stderr"},
     {2, "the arguments were wrong"}}};

const qimtara::cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, kCommand.options);
    if (!parsed.error.isEmpty() || parsed.positional.size() > 1)
        return usageError(io, kCommand,
                          parsed.error.isEmpty() ? QStringLiteral("expects at most one FOLDER")
                                                 : parsed.error);
    const QStringList folders = parsed.positional.isEmpty()
        ? qimtara::dataLocations().tableFolders
        : QStringList{QDir(parsed.positional.front()).absolutePath()};
    ReferenceTables tables;
    std::exception_ptr failure; // the states are printed first, even those after a failure
    try {
        tables.loadFromFolders(folders);
    } catch (const qimtara::PlatformError&) {
        failure = std::current_exception();
    }
    printTables(tables, io.out);
    if (failure)
        std::rethrow_exception(failure);
    return 0;
}

} // namespace
