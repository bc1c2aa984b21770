// Reading the largest expected reference table: 330,000 rows of 14 integers and one short wide
// string (about 23 MB), written by the project's writer. Reports bytes per second and the
// memory the loaded table holds per row, in process (warm) and as the user meets it: a fresh
// `qimtara-cli tables FOLDER` on that table against one on empty tables (cold), in GB/s.
#include "reference/cds_packet.h"
#include "reference/cds_writer.h"
#include "reference/reference_tables.h"
#include "reference/table_definitions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qimtara::reference;

namespace {

constexpr std::uint32_t kRows = 330000;

// HarfTZ is the table of that shape: 7 integers, the wide "HARF", 7 integers.
const TableDefinition& largestTable()
{
    for (const TableDefinition& table : tableDefinitions()) {
        if (table.member == QLatin1String("HarfTZCDS"))
            return table;
    }
    std::abort();
}

const QByteArray& largePacket()
{
    static const QByteArray packet = [] {
        const QStringList words = {QString::fromUtf8("الرحمن"), QString::fromUtf8("ب"),
                                   QString::fromUtf8("العالمين"), QString::fromUtf8("يوم")};
        std::vector<WriterRow> rows(kRows);
        for (std::uint32_t r = 0; r < kRows; ++r) {
            rows[r].cells.reserve(15);
            for (int f = 0; f < 15; ++f) {
                if (f == 7)
                    rows[r].cells.emplace_back(words[int(r % 4)]);
                else
                    rows[r].cells.emplace_back(std::int64_t(r) * 31 + f);
            }
        }
        const QByteArray written = writePacket(PacketLayout{largestTable().fields, {}, 1252}, rows);
        return QByteArray(written.constData(), written.size()); // exact size, as a file read gives
    }();
    return packet;
}

void setCounters(benchmark::State& state, const Packet& packet)
{
    state.SetBytesProcessed(std::int64_t(state.iterations()) * largePacket().size());
    state.counters["file_MB"] = double(largePacket().size()) / 1e6;
    state.counters["mem_per_row_B"] = double(packet.memoryBytes()) / kRows;
    state.counters["file_per_row_B"] = double(largePacket().size()) / kRows;
}

// The seven tables in a folder, the large one among them.
bool writeTablesWithTheLargeOne(const QString& folder)
{
    QDir().mkpath(folder);
    QFile large(folder + largestTable().fileName);
    if (!large.open(QIODevice::WriteOnly) || large.write(largePacket()) != largePacket().size())
        return false;
    large.close();
    writeMissingTables(folder);
    return true;
}

// Parse: header, fields, every row walked and checked.
void BM_ReadLargestTable(benchmark::State& state)
{
    const QByteArray& bytes = largePacket();
    Packet packet = Packet::parse(bytes);
    for (auto _ : state) {
        packet = Packet::parse(bytes);
        benchmark::DoNotOptimize(packet.rowCount());
    }
    setCounters(state, packet);
}
BENCHMARK(BM_ReadLargestTable)->Unit(benchmark::kMillisecond);

// Parse, then decode every value of every row (integers and the wide string as a QString).
void BM_ReadAndMaterialiseEveryValue(benchmark::State& state)
{
    const QByteArray& bytes = largePacket();
    std::vector<Value> values;
    Packet packet = Packet::parse(bytes);
    for (auto _ : state) {
        packet = Packet::parse(bytes);
        std::int64_t sum = 0;
        for (std::uint32_t r = 0; r < packet.rowCount(); ++r) {
            packet.readRow(0, packet.currentRow(r), values);
            sum += values[0].integer + values[7].text.size();
        }
        benchmark::DoNotOptimize(sum);
    }
    setCounters(state, packet);
    state.counters["ns_per_row"] = benchmark::Counter(
        double(kRows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ReadAndMaterialiseEveryValue)->Unit(benchmark::kMillisecond);

// The start-up loading with the large table among the seven files: file reads included.
void BM_StartUpLoadingOfSevenTables(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!writeTablesWithTheLargeOne(dir.path() + QStringLiteral("/Data/Dat/"))) {
        state.SkipWithError("cannot write the large table");
        return;
    }
    qsizetype memory = 0;
    for (auto _ : state) {
        ReferenceTables tables;
        tables.loadAll(dir.path() + u'/');
        benchmark::DoNotOptimize(tables.tables().back().state());
        memory = tables.find(largestTable().member)->packet()->memoryBytes();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * largePacket().size());
    state.counters["mem_per_row_B"] = double(memory) / kRows;
}
BENCHMARK(BM_StartUpLoadingOfSevenTables)->Unit(benchmark::kMillisecond);

// One run of the command-line program, start to exit, its output thrown away; seconds.
double secondsOfOneRun(const QString& folder)
{
    const QByteArray program = QIMTARA_CLI_PATH;
    const QByteArray folderArgument = QFile::encodeName(folder);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("tables"),
                    const_cast<char*>(folderArgument.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawn(&child, argv[0], &actions, nullptr, argv, environ) == 0
        && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return ran ? seconds : -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The start-up loading as the user meets it: a fresh process each time, the large table against
// seven empty ones in turn, so that the difference is the table's reading alone.
void BM_TablesCommandAsAFreshProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString large = dir.path() + QStringLiteral("/large/");
    const QString empty = dir.path() + QStringLiteral("/empty/");
    if (!writeTablesWithTheLargeOne(large)) {
        state.SkipWithError("cannot write the large table");
        return;
    }
    writeMissingTables(empty);
    std::vector<double> withTable, withoutTable;
    for (auto _ : state) {
        withTable.push_back(secondsOfOneRun(large));
        withoutTable.push_back(secondsOfOneRun(empty));
        if (withTable.back() < 0 || withoutTable.back() < 0) {
            state.SkipWithError("qimtara-cli tables failed");
            return;
        }
        state.SetIterationTime(withTable.back());
    }
    const double reading = median(withTable) - median(withoutTable);
    state.counters["table_ms"] = median(withTable) * 1e3;
    state.counters["empty_ms"] = median(withoutTable) * 1e3;
    state.counters["GB_per_s"] = reading > 0 ? double(largePacket().size()) / reading / 1e9 : 0;
}
BENCHMARK(BM_TablesCommandAsAFreshProcess)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
