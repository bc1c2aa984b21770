// qimtara-cli hunt-merge FILE...: the best K rows of several hunts' outputs (the shards of one box),
// ranked again; a triple found in two files counts once.
#include "cli/command_registry.h"

#include "hunt/hunt_options.h"
#include "hunt/hunt_output.h"
#include "hunt/top_list.h"

#include <QFile>
#include <cstdio>
#include <set>
#include <tuple>

namespace {

using namespace qimtara::hunt;

using Triple = std::tuple<qint64, qint64, qint64>;

// Adds the file's rows to best; an empty text on success, else what went wrong.
QString mergeFile(const QString& name, TopList& best, std::set<Triple>& seen)
{
    QFile file;
    const bool opened = name == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly)
                                                   : (file.setFileName(name), file.open(QIODevice::ReadOnly));
    if (!opened)
        return QStringLiteral("%1: %2").arg(name, file.errorString());
    for (qint64 number = 1;; ++number) {
        const QByteArray line = file.readLine();
        if (line.isEmpty())
            return file.atEnd() || file.error() == QFileDevice::NoError
                ? QString()
                : QStringLiteral("%1: %2").arg(name, file.errorString());
        HuntRow row;
        const LineKind kind = readRowLine(line, row);
        if (kind == LineKind::Bad)
            return QStringLiteral("%1:%2: not a row of qimtara-cli hunt").arg(name).arg(number);
        if (kind == LineKind::Row && seen.insert({row.a, row.b, row.c}).second)
            best.offer(row);
    }
}

int run(const QStringList& args, qimtara::cli::CliIo& io);

const qimtara::cli::CliCommand kCommand{
    "hunt-merge",
    "FILE... [--top K] [--format text|json]",
    "Merges the outputs of qimtara-cli hunt (text or json) and prints the best K rows again; a triple found "
    "in "
    "two files counts once.",
    &run,
    [] {
        std::vector<qimtara::cli::CliOption> list;
        for (const OptionHelp& option : mergeOptionHelp())
            list.push_back({option.name, option.text});
        return list;
    }(),
    "qimtara-cli hunt-merge shard-0.json shard-1.json --top 20",
    {{0, "the merged rows were printed"},
     {1, "a file could not be read or holds a line that is not a row"},
     {2, "the arguments were wrong"}}};

const qimtara::cli::CommandRegistrar registrar(kCommand);

int run(const QStringList& args, qimtara::cli::CliIo& io)
{
    MergeRequest request;
    if (const QString error = parseMergeRequest(args, request); !error.isEmpty())
        return qimtara::cli::usageError(io, kCommand, error);
    TopList best(request.top);
    std::set<Triple> seen;
    for (const QString& name : request.files) {
        if (const QString error = mergeFile(name, best, seen); !error.isEmpty()) {
            io.err << "qimtara-cli hunt-merge: " << error << '\n';
            return 1;
        }
    }
    io.out << QString::fromLatin1(formatRows(best.ranked(), request.format));
    return 0;
}

} // namespace
