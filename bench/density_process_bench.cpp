// The density as its users meet it, whole processes started cold:
// - qimtara-cli density of n² + 1 against PARI/GP counting the same primes (sum(n = 0, N,
//   isprime(n^2 + 1))), N = 10^6 and 10^7, pairs taken in turn, medians and their ratio quoted;
// - n² + 1 to N = 10^9 on two threads (goal: at most 60 s on two cores), its CPU time beside;
// - with QIMTARA_BENCH_LONG=1 in the environment, N = 10^10 (goal: at most 10 minutes).
// Each count is checked against the published one before its time is taken.
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>
#include <vector>

namespace {

const QString kCli = QStringLiteral(QIMTARA_CLI);

// Published counts of the n <= N with n² + 1 prime (N = 10^6 .. 10^10).
qint64 publishedCount(qint64 lastN)
{
    switch (lastN) {
    case 1'000'000:
        return 54'110;
    case 10'000'000:
        return 456'362;
    case 100'000'000:
        return 3'954'181;
    case 1'000'000'000:
        return 34'900'213;
    case 10'000'000'000:
        return 312'357'934;
    default:
        return -1;
    }
}

struct Run {
    double seconds = -1; // wall
    double cpuSeconds = 0; // user + system of the child
    QByteArray out;
};

double childCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

Run runProcess(const QString& program, const QStringList& args, const QByteArray& input = {})
{
    Run run;
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer timer;
    timer.start();
    process.start(program, args);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(3'600'000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return run;
    run.seconds = double(timer.nsecsElapsed()) / 1e9;
    run.cpuSeconds = childCpuSeconds() - cpuBefore;
    run.out = process.readAllStandardOutput();
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

Run density(qint64 lastN, int threads)
{
    return runProcess(kCli,
                      {"density", "--a", "1", "--b", "0", "--c", "1", "--n", QString::number(lastN),
                       "--threads", QString::number(threads), "--format", "json"});
}

qint64 primesOf(const Run& run)
{
    return QJsonDocument::fromJson(run.out).object().value("primes").toInteger();
}

void densityAgainstGp(benchmark::State& state)
{
    if (QString(QIMTARA_GP).isEmpty()) {
        state.SkipWithError("PARI/GP (gp) is not installed");
        return;
    }
    const qint64 lastN = state.range(0);
    const QByteArray script
        = QStringLiteral("print(sum(n = 0, %1, isprime(n^2 + 1)))\n").arg(lastN).toLatin1();
    std::vector<double> ours, gp;
    for (auto _ : state) {
        const Run a = density(lastN, 2);
        const Run b = runProcess(QIMTARA_GP, {"-q", "-f"}, script);
        if (a.seconds < 0 || b.seconds < 0 || primesOf(a) != publishedCount(lastN)
            || b.out.trimmed().toLongLong() != publishedCount(lastN)) {
            state.SkipWithError("a command failed or a count differs from the published one");
            return;
        }
        ours.push_back(a.seconds);
        gp.push_back(b.seconds);
        state.SetIterationTime(a.seconds);
    }
    state.counters["qimtara_s"] = median(ours);
    state.counters["gp_s"] = median(gp);
    state.counters["qimtara_over_gp"] = median(ours) / median(gp);
}

void densityAlone(benchmark::State& state)
{
    const qint64 lastN = state.range(0);
    if (lastN > 1'000'000'000 && qgetenv("QIMTARA_BENCH_LONG") != "1") {
        state.SkipWithError("N = 10^10 takes minutes: set QIMTARA_BENCH_LONG=1");
        return;
    }
    for (auto _ : state) {
        const Run run = density(lastN, 2);
        if (run.seconds < 0 || primesOf(run) != publishedCount(lastN)) {
            state.SkipWithError("the command failed or its count differs from the published one");
            return;
        }
        state.SetIterationTime(run.seconds);
        state.counters["wall_s"] = run.seconds;
        state.counters["cpu_s"] = run.cpuSeconds;
        state.counters["values_per_s"] = double(lastN + 1) / run.seconds;
    }
}

BENCHMARK(densityAgainstGp)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(densityAlone)
    ->Arg(1'000'000'000)
    ->Arg(10'000'000'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
