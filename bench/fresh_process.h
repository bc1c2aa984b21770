// A call timed as the first thing a fresh process does, beside the warm in-process figure: the
// benchmark program starts itself again with --first-call=NAME, the child sets up what the call
// needs (untimed), times the one call and prints the milliseconds, and the parent reports the
// median over several children. First calls pay what warm loops hide: page faults of new memory,
// fonts and glyphs met for the first time, cold caches.
#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fresh {

// Wall and processor milliseconds of one call: on a busy machine the two part ways.
struct Timing {
    double wallMs = -1;
    double cpuMs = -1;
};

class Stopwatch {
public:
    Stopwatch()
        : m_wall(std::chrono::steady_clock::now())
        , m_cpu(std::clock())
    {
    }
    Timing elapsed() const
    {
        return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_wall).count(),
                double(std::clock() - m_cpu) * 1000.0 / CLOCKS_PER_SEC};
    }

private:
    std::chrono::steady_clock::time_point m_wall;
    std::clock_t m_cpu;
};

// Sets up, then returns the time of the one timed call; it receives the arguments the parent's
// preparation gave.
using FirstCall = std::function<Timing(const QStringList& args)>;
// Run once in the parent before the children start: what they share (files to read), as arguments.
using Preparation = std::function<QStringList()>;

inline std::map<std::string, FirstCall>& calls()
{
    static std::map<std::string, FirstCall> registered;
    return registered;
}

inline std::string& programPath()
{
    static std::string path;
    return path;
}

// Registers NAME/first_call_in_fresh_process, reporting the median of `children` fresh processes.
inline void registerFirstCall(const std::string& name, FirstCall call, Preparation prepare = {},
                              int children = 7)
{
    calls()[name] = std::move(call);
    benchmark::RegisterBenchmark(
        (name + "/first_call_in_fresh_process").c_str(),
        [name, children, prepare](benchmark::State& state) {
            const QStringList args = prepare ? prepare() : QStringList();
            for (auto _ : state) {
                std::vector<double> times;
                std::vector<double> cpu;
                for (int child = 0; child < children; ++child) {
                    QProcess process;
                    process.start(QString::fromStdString(programPath()),
                                  QStringList{QString::fromStdString("--first-call=" + name)} + args);
                    process.waitForFinished(120'000);
                    const QList<QByteArray> figures = process.readAllStandardOutput().simplified().split(' ');
                    bool wall = false;
                    bool processor = false;
                    times.push_back(figures.value(0).toDouble(&wall));
                    cpu.push_back(figures.value(1).toDouble(&processor));
                    if (!wall || !processor || times.back() < 0 || process.exitCode() != 0) {
                        state.SkipWithError("the fresh process failed");
                        return;
                    }
                }
                std::sort(times.begin(), times.end());
                std::sort(cpu.begin(), cpu.end());
                state.SetIterationTime(times[times.size() / 2] / 1000.0);
                state.counters["min_ms"] = times.front();
                state.counters["median_ms"] = times[times.size() / 2];
                state.counters["max_ms"] = times.back();
                state.counters["cpu_median_ms"] = cpu[cpu.size() / 2];
            }
        })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// In main, before anything else of the benchmark: a child runs its call, prints its time and
// returns true; the parent notes its own path and returns false.
inline bool runChildIfAsked(int argc, char** argv)
{
    programPath() = argv[0];
    const char* prefix = "--first-call=";
    for (int arg = 1; arg < argc; ++arg) {
        if (std::strncmp(argv[arg], prefix, std::strlen(prefix)) != 0)
            continue;
        const auto found = calls().find(argv[arg] + std::strlen(prefix));
        if (found == calls().end())
            return std::fprintf(stderr, "no first call named %s\n", argv[arg]), true;
        QStringList args;
        for (int rest = arg + 1; rest < argc; ++rest)
            args << QString::fromLocal8Bit(argv[rest]);
        const Timing timing = found->second(args);
        std::printf("%.3f %.3f\n", timing.wallMs, timing.cpuMs);
        std::fflush(stdout);
        return true;
    }
    return false;
}

// The main() of a benchmark without a window: a child runs its first call; the parent runs the
// benchmarks with an application object, through which it starts the children.
inline int runBenchmarks(int argc, char** argv)
{
    if (runChildIfAsked(argc, argv))
        return 0;
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace fresh
