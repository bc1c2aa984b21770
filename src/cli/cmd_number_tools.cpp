// qimtara-cli isprime, bin2dec, dec2bin and reverse: each takes one TEXT and prints what its tool
// puts into its edit or message box, one line.
#include "cli/command_registry.h"

#include "platform/int_text.h"
#include "tools/number_tools.h"

#include <optional>

namespace {

using qimtara::cli::CliCommand;
using qimtara::cli::CliIo;
using TextTool = QString (*)(const QString&);

// The statuses of a tool whose text conversion can refuse the text.
const std::vector<qimtara::cli::CliExit> kConvertingExits
    = {{0, "the tool gave its text"},
       {1, "the text is no integer (the conversion error on stderr)"},
       {2, "the arguments were wrong"}};

// The one TEXT of a tool's command line, or an empty optional after the usage error.
std::optional<QString> toolText(const CliCommand& command, const QStringList& args, CliIo& io)
{
    const qimtara::cli::ParsedArgs parsed = qimtara::cli::parseArgs(args, command.options);
    if (!parsed.error.isEmpty() || parsed.positional.size() != 1) {
        qimtara::cli::usageError(io, command,
                                 parsed.error.isEmpty() ? QStringLiteral("expects one TEXT") : parsed.error);
        return std::nullopt;
    }
    return parsed.positional.front();
}

int runTextTool(const CliCommand& command, TextTool tool, const QStringList& args, CliIo& io)
{
    const std::optional<QString> text = toolText(command, args, io);
    if (!text)
        return 2;
    io.out << tool(*text) << '\n';
    return 0;
}

QString binToDec(const QString& text) { return qimtara::tools::binaryToDecimal(text); }
QString decToBin(const QString& text) { return qimtara::tools::decimalToBinary(text); }
QString reversed(const QString& text) { return qimtara::tools::inverse(text); }

int runBin2dec(const QStringList& args, CliIo& io);
int runDec2bin(const QStringList& args, CliIo& io);
int runReverse(const QStringList& args, CliIo& io);
int runIsprime(const QStringList& args, CliIo& io);

const CliCommand kBin2dec{"bin2dec",
                          "TEXT",
                          "Prints what binary to decimal puts into the decimal edit.",
                          &runBin2dec,
                          {{"TEXT", "Binary digits; the first 32 characters count, a 1 setting its bit."}},
                          "qimtara-cli bin2dec 101",
                          {{0, "the decimal text was printed"}, {2, "the arguments were wrong"}}};
const CliCommand kDec2bin{"dec2bin",
                          "TEXT",
                          "Prints what decimal to binary puts into the binary edit.",
                          &runDec2bin,
                          {{"TEXT", "An integer text (a negative one gives its 32-bit pattern)."}},
                          "qimtara-cli dec2bin 41",
                          kConvertingExits};
const CliCommand kReverse{"reverse",
                          "TEXT",
                          "Prints what the reversal puts into the binary edit.",
                          &runReverse,
                          {{"TEXT", "Any text."}},
                          "qimtara-cli reverse 1101",
                          {{0, "the reversed text was printed"}, {2, "the arguments were wrong"}}};
const CliCommand kIsprime{
    "isprime",
    "[--status] TEXT",
    "Prints what the primality check shows in its message box.",
    &runIsprime,
    {{"TEXT", "An integer text."},
     {"--status", "Tells the answer by the exit status too: 0 when prime, 1 when not."}},
    "qimtara-cli isprime --status 2147483647 && echo prime",
    {{0, "the answer was printed (with --status: the number is prime)"},
     {1, "without --status: the text is no integer; with --status: the number is not prime"},
     {2,
      "the arguments were wrong; with --status also a text that is no integer (the conversion error on "
      "stderr)"}}};

const qimtara::cli::CommandRegistrar bin2dec(kBin2dec);
const qimtara::cli::CommandRegistrar dec2bin(kDec2bin);
const qimtara::cli::CommandRegistrar reverse(kReverse);
const qimtara::cli::CommandRegistrar isprime(kIsprime);

int runBin2dec(const QStringList& args, CliIo& io) { return runTextTool(kBin2dec, binToDec, args, io); }
int runDec2bin(const QStringList& args, CliIo& io) { return runTextTool(kDec2bin, decToBin, args, io); }
int runReverse(const QStringList& args, CliIo& io) { return runTextTool(kReverse, reversed, args, io); }

int runIsprime(const QStringList& args, CliIo& io)
{
    const std::optional<QString> text = toolText(kIsprime, args, io);
    if (!text)
        return 2;
    if (!qimtara::cli::parseArgs(args, kIsprime.options).hasFlag(QStringLiteral("status"))) {
        io.out << qimtara::tools::primalityText(*text) << '\n';
        return 0;
    }
    // With --status, 1 answers the question: a text that is no integer is a wrong argument.
    if (!qimtara::tryStrToInt(*text))
        return qimtara::cli::usageError(io, kIsprime,
                                        QStringLiteral("'%1' is not a valid integer").arg(*text));
    const QString answer = qimtara::tools::primalityText(*text);
    io.out << answer << '\n';
    return answer == qimtara::tools::primeText() ? 0 : 1;
}

} // namespace
