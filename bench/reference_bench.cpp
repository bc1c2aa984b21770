// Reading the largest expected reference table: 330,000 rows of 14 integers and one short wide
// string (about 25 MB), written by the project's writer. Reports bytes per second and the
// memory the loaded table holds per row; the start-up loading also as the first call of a
// fresh process.
#include "fresh_process.h"

#include "reference/cds_packet.h"
#include "reference/cds_writer.h"
#include "reference/reference_tables.h"
#include "reference/table_definitions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

// Parse: header, fields, every row walked and checked, one offset kept per row.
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

// A program folder whose Data/Dat holds the large table and six empty ones.
bool writeProgramFolder(const QTemporaryDir& dir)
{
    const QString folder = dir.path() + QStringLiteral("/Data/Dat/");
    QDir().mkpath(folder);
    QFile large(folder + largestTable().fileName);
    if (!large.open(QIODevice::WriteOnly) || large.write(largePacket()) != largePacket().size())
        return false;
    large.close();
    writeMissingTables(folder);
    return true;
}

// The start-up loading with the large table among the seven files: file reads included.
void BM_StartUpLoadingOfSevenTables(benchmark::State& state)
{
    QTemporaryDir dir;
    if (!writeProgramFolder(dir)) {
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

// The parent writes the program folder once; each child loads it as its first work.
const bool g_firstCall = (fresh::registerFirstCall(
                              "BM_StartUpLoadingOfSevenTables",
                              [](const QStringList& args) {
                                  ReferenceTables tables;
                                  const fresh::Stopwatch stopwatch;
                                  tables.loadAll(args.value(0));
                                  return stopwatch.elapsed();
                              },
                              [] {
                                  static QTemporaryDir dir;
                                  writeProgramFolder(dir);
                                  return QStringList{dir.path() + u'/'};
                              }),
                          true);

} // namespace

int main(int argc, char** argv) { return fresh::runBenchmarks(argc, argv); }
