// qimtara-cli isprime, bin2dec, dec2bin and reverse: each takes one TEXT and prints what its tool
// puts into its edit or message box, one line.
#include "cli/command_registry.h"

#include "platform/errors.h"
#include "tools/number_tools.h"

namespace {

using qimtara::cli::CliIo;
using TextTool = QString (*)(const QString&);

int runTextTool(const char* name, TextTool tool, const QStringList& args, CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, {}, {});
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        io.err << "qimtara-cli " << name << ": "
               << (parsed.error.isEmpty() ? QStringLiteral("expects one TEXT") : parsed.error) << '\n';
        return 2;
    }
    try {
        io.out << tool(parsed.positional.front()) << '\n';
    } catch (const qimtara::PlatformError& error) {
        io.err << error.message() << '\n';
        return 1;
    }
    return 0;
}

QString binToDec(const QString& text) { return qimtara::tools::binaryToDecimal(text); }
QString decToBin(const QString& text) { return qimtara::tools::decimalToBinary(text); }
QString reversed(const QString& text) { return qimtara::tools::inverse(text); }
QString primality(const QString& text) { return qimtara::tools::primalityText(text); }

int runBin2dec(const QStringList& args, CliIo& io) { return runTextTool("bin2dec", binToDec, args, io); }
int runDec2bin(const QStringList& args, CliIo& io) { return runTextTool("dec2bin", decToBin, args, io); }
int runReverse(const QStringList& args, CliIo& io) { return runTextTool("reverse", reversed, args, io); }
int runIsprime(const QStringList& args, CliIo& io) { return runTextTool("isprime", primality, args, io); }

const qimtara::cli::CommandRegistrar
    bin2dec({"bin2dec", "TEXT", "Prints what binary to decimal puts into the decimal edit.", &runBin2dec});
const qimtara::cli::CommandRegistrar
    dec2bin({"dec2bin", "TEXT", "Prints what decimal to binary puts into the binary edit.", &runDec2bin});
const qimtara::cli::CommandRegistrar
    reverse({"reverse", "TEXT", "Prints what the reversal puts into the binary edit.", &runReverse});
const qimtara::cli::CommandRegistrar
    isprime({"isprime", "TEXT", "Prints what the primality check shows in its message box.", &runIsprime});

} // namespace
