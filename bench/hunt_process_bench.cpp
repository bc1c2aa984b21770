// The hunt as its users meet it, whole processes started cold, each beside its yardstick in the
// same run (pairs taken in turn, medians quoted):
// - qimtara-cli hunt over a = 1, b -999..999, c -1000..1000 against PARI/GP running hunt_box.gp,
//   the same search with the same pruning of c (goal: at most 0.1 of gp's time);
// - the box 100 times larger on two threads against one, and on two MPI ranks against one.
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

const QStringList kClassicBox{"--a", "1", "--b", "-999:999", "--c", "-1000:1000"};
const QStringList kLargeBox{"--a", "1", "--b", "-9999:9999", "--c", "-10000:10000"};

// The wall time of one whole process in seconds, or a negative value when it failed.
double runSeconds(const QString& program, const QStringList& args)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return -1;
    return double(timer.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Command {
    QString program;
    QStringList args;
};

// A then B, in turn, each iteration; the counters give both medians and their ratio.
void pairOfProcesses(benchmark::State& state, const Command& a, const Command& b)
{
    std::vector<double> aTimes;
    std::vector<double> bTimes;
    for (auto _ : state) {
        const double aTime = runSeconds(a.program, a.args);
        const double bTime = runSeconds(b.program, b.args);
        if (aTime < 0 || bTime < 0) {
            state.SkipWithError("a command failed");
            return;
        }
        aTimes.push_back(aTime);
        bTimes.push_back(bTime);
        state.SetIterationTime(aTime);
    }
    state.counters["A_s"] = median(aTimes);
    state.counters["B_s"] = median(bTimes);
    state.counters["A_over_B"] = median(aTimes) / median(bTimes);
}

const QString kCli = QStringLiteral(QIMTARA_CLI);

void huntAgainstGp(benchmark::State& state)
{
    if (QString(QIMTARA_GP).isEmpty()) {
        state.SkipWithError("PARI/GP (gp) is not installed");
        return;
    }
    pairOfProcesses(state, {kCli, QStringList{"hunt"} + kClassicBox},
                    {QIMTARA_GP, {"-q", QStringLiteral(QIMTARA_BENCH_DIR "/hunt_box.gp")}});
}

void twoThreadsAgainstOne(benchmark::State& state)
{
    pairOfProcesses(state, {kCli, QStringList{"hunt"} + kLargeBox + QStringList{"--threads", "2"}},
                    {kCli, QStringList{"hunt"} + kLargeBox + QStringList{"--threads", "1"}});
}

BENCHMARK(huntAgainstGp)->Iterations(7)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(twoThreadsAgainstOne)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

#ifdef QIMTARA_HUNT_MPI
Command onRanks(int ranks)
{
    QStringList args{"-np", QString::number(ranks), "--oversubscribe"};
    if (geteuid() == 0)
        args << "--allow-run-as-root";
    return {QIMTARA_MPIEXEC,
            args + QStringList{QIMTARA_HUNT_MPI} + kLargeBox + QStringList{"--threads", "1"}};
}

void twoRanksAgainstOne(benchmark::State& state) { pairOfProcesses(state, onRanks(2), onRanks(1)); }

BENCHMARK(twoRanksAgainstOne)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
#endif

} // namespace

BENCHMARK_MAIN();
