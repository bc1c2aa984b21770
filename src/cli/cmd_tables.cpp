// qimtara-cli tables [FOLDER]: loads the seven reference tables the way the window does.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "platform/program_folder.h"
#include "reference/reference_tables.h"

#include <QDir>

using namespace qimtara::reference;

namespace {

void printTables(const ReferenceTables& tables, QTextStream& out)
{
    for (const ReferenceTable& table : tables.tables()) {
        out << table.definition().member << '\t' << tableStateName(table.state()) << '\t'
            << table.fields().size() << '\t' << table.rowCount() << '\n';
    }
}

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() > 1) {
        io.err << "qimtara-cli tables: "
               << (parsed.error.isEmpty() ? QStringLiteral("expects at most one FOLDER") : parsed.error)
               << '\n';
        return 2;
    }
    const QString folder = parsed.positional.isEmpty() ? qimtara::programFolder() + dataFolderBelowProgram()
                                                       : QDir(parsed.positional.front()).absolutePath();
    ReferenceTables tables;
    try {
        tables.loadFromFolder(folder);
    } catch (const qimtara::PlatformError& error) {
        printTables(tables, io.out);
        io.err << error.message() << '\n';
        return 1;
    }
    printTables(tables, io.out);
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    {"tables", "[FOLDER]",
     "Loads the seven reference tables from FOLDER (default: the program folder's Data/Dat) and prints, for "
     "each, its name, "
     "state (loaded, empty, closed or absent), field count and row count; the loading error goes to stderr.",
     &run});

} // namespace
