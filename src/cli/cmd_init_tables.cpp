// qimtara-cli init-tables FOLDER: empty reference tables for a fresh install.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "reference/reference_tables.h"

#include <QDir>

namespace {

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        io.err << "qimtara-cli init-tables: "
               << (parsed.error.isEmpty() ? QStringLiteral("expects one FOLDER") : parsed.error) << '\n';
        return 2;
    }
    try {
        const QString folder = QDir(parsed.positional.front()).absolutePath();
        for (const QString& path : qimtara::reference::writeMissingTables(folder))
            io.out << "wrote " << path << '\n';
    } catch (const qimtara::PlatformError& error) {
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    {"init-tables", "FOLDER",
     "Writes an empty table file, with its defined fields, for each of the seven reference tables missing "
     "from FOLDER; "
     "existing files are never replaced.",
     &run});

} // namespace
