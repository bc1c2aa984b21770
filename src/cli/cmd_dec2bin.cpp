// qimtara-cli dec2bin TEXT: what decimal to binary puts into the binary edit.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "tools/number_tools.h"

namespace {

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        io.err << "qimtara-cli dec2bin: "
               << (parsed.error.isEmpty() ? QStringLiteral("expects one TEXT") : parsed.error) << '\n';
        return 2;
    }
    const QString& text = parsed.positional.front();
    try {
        io.out << qimtara::tools::decimalToBinary(text) << '\n';
    } catch (const qimtara::PlatformError& error) {
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

const qimtara::cli::CommandRegistrar registrar(
    { "dec2bin", "TEXT", "Prints what decimal to binary puts into the binary edit.", &run });

} // namespace
