// qimtara-cli isprime TEXT: what the primality check shows in its message box.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "tools/number_tools.h"

namespace {

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        io.err << "qimtara-cli isprime: "
               << (parsed.error.isEmpty() ? QStringLiteral("expects one TEXT") : parsed.error) << '\n';
        return 2;
    }
    const QString& text = parsed.positional.front();
    try {
        io.out << qimtara::tools::primalityText(text) << '\n';
    } catch (const qimtara::PlatformError& error) {
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    { "isprime", "TEXT", "Prints what the primality check shows in its message box.", &run });

} // namespace
