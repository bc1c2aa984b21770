// The subcommands of qimtara-cli. Each cmd_*.cpp defines one and registers it with a static
// CommandRegistrar, so adding a command touches no other file.
#pragma once

#include <QStringList>
#include <QTextStream>
#include <vector>

namespace qimtara::cli {

struct CliIo {
    QTextStream& in;
    QTextStream& out;
    QTextStream& err;
};

struct CliCommand {
    const char* name;
    const char* usage; // one line: the arguments after the name
    const char* summary; // one line: what it prints
    int (*run)(const QStringList& args, CliIo& io);
};

class CommandRegistrar {
public:
    explicit CommandRegistrar(const CliCommand& command);
};

const std::vector<CliCommand>& registeredCommands();

// Reads "--name VALUE" options and positional arguments; unknown options are an error.
struct ParsedArgs {
    QStringList positional;
    QList<QPair<QString, QString>> options; // in the order given
    QStringList flags;
    QString error; // non-empty when the arguments were refused

    QString option(const QString& name, const QString& fallback = {}) const;
    bool hasOption(const QString& name) const;
    bool hasFlag(const QString& name) const { return flags.contains(name); }
};

// valueOptions take a value, flagOptions take none (names without the leading "--").
ParsedArgs parseArgs(const QStringList& args, const QStringList& valueOptions,
                     const QStringList& flagOptions);

} // namespace qimtara::cli
