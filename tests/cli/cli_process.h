// Runs qimtara-cli as its users do, through a pipe, and gives back its bytes and exit status.
#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <utility>
#include <vector>

namespace qimtara::cli_test {

struct CliResult {
    QByteArray out;
    QByteArray err;
    int status = -1;
};

// How the process is started, beyond its arguments and input.
struct CliSetup {
    QString locale = QStringLiteral("C.UTF-8"); // LC_ALL
    QString program = QStringLiteral(QIMTARA_CLI);
    QString outputFile; // stdout written to this file instead of a pipe
    QString inputFile; // stdin read from this file instead of the input bytes
    QStringList environment; // NAME=value pairs added to the test's environment
    QStringList unset; // names removed from it
    QString workingDirectory; // the test's own when empty
    std::function<void()> inChild; // runs in the child just before the program starts
};

inline CliResult runCliWith(const QStringList& args, const CliSetup& setup, const QByteArray& input = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", setup.locale);
    for (const QString& pair : setup.environment)
        env.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    for (const QString& name : setup.unset)
        env.remove(name);
    process.setProcessEnvironment(env);
    if (!setup.workingDirectory.isEmpty())
        process.setWorkingDirectory(setup.workingDirectory);
    if (!setup.outputFile.isEmpty())
        process.setStandardOutputFile(setup.outputFile);
    if (!setup.inputFile.isEmpty())
        process.setStandardInputFile(setup.inputFile);
    if (setup.inChild)
        process.setChildProcessModifier(setup.inChild);
    process.start(setup.program, args);
    if (!process.waitForStarted())
        return {};
    if (setup.inputFile.isEmpty()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {process.readAllStandardOutput(), process.readAllStandardError(), -1};
    return {process.readAllStandardOutput(), process.readAllStandardError(), process.exitCode()};
}

// Locale fixed to C.UTF-8 unless a test asks for another.
inline CliResult runCli(const QStringList& args, const QByteArray& input = {},
                        const QString& locale = "C.UTF-8",
                        const QString& program = QStringLiteral(QIMTARA_CLI))
{
    CliSetup setup;
    setup.locale = locale;
    setup.program = program;
    return runCliWith(args, setup, input);
}

// Output lines without their line feeds; a missing final line feed is reported by the callers' byte checks.
inline QByteArrayList outputLines(const QByteArray& out)
{
    QByteArrayList lines = out.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// One row of a command's table: arguments, optional stdin, and the exact bytes and status expected.
struct CliCase {
    const char* name;
    QStringList args;
    QByteArray out;
    QByteArray err;
    int status = 0;
    QByteArray input = {};
    QString locale = QStringLiteral("C.UTF-8");
};

inline std::ostream& operator<<(std::ostream& os, const CliCase& row) { return os << row.name; }

inline std::string caseName(const testing::TestParamInfo<CliCase>& info) { return info.param.name; }

// Stands for stderr text that is ours to word (usage errors): one or more lines, any text.
inline const QByteArray kAnyMessage = QByteArrayLiteral("<any message>");

inline void expectResult(const CliCase& row, const CliResult& result)
{
    SCOPED_TRACE(("qimtara-cli " + row.args.join(' ')).toStdString());
    EXPECT_EQ(result.out.toStdString(), row.out.toStdString());
    if (row.err == kAnyMessage)
        EXPECT_TRUE(!result.err.isEmpty() && result.err.endsWith('\n')) << result.err.toStdString();
    else
        EXPECT_EQ(result.err.toStdString(), row.err.toStdString());
    EXPECT_EQ(result.status, row.status);
}

// Parameterised test over CliCase rows whose expectations need no set-up.
class CliTable : public testing::TestWithParam<CliCase> { };

// A long output checked by its line count and some of its lines (negative indexes count from the end).
struct ListingCase {
    const char* name;
    QStringList args;
    qsizetype lineCount;
    std::vector<std::pair<qsizetype, QByteArray>> lines;
    int status = 0;
};

inline std::ostream& operator<<(std::ostream& os, const ListingCase& row) { return os << row.name; }

inline std::string listingName(const testing::TestParamInfo<ListingCase>& info) { return info.param.name; }

class ListingTable : public testing::TestWithParam<ListingCase> { };

} // namespace qimtara::cli_test
