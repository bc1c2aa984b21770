// Start-up to the first paint of the main window, beside a bare 60-widget Qt window. `make bench`
// runs it on the X11 platform under Xvfb with a window manager (scripts/with-x11.sh), where the
// window is mapped and its picture handed to the server as on a desktop; run alone it takes the
// platform of QT_QPA_PLATFORM (offscreen when unset).
// Cold: each a fresh process (the program's whole start-up: the application object, the look, the
// reference tables, the window), run in turn, timed from its start to its window painted; the CPU
// time the process used is counted beside the wall time. Warm: the window built, shown and painted
// again in one process. Each run times both side by side and reports the medians of their ratios.
#include "ui/main_window.h"

#include "startup/bare_window.h"
#include "startup/first_paint.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <sys/resource.h>
#include <vector>

#include "window_bench_main.h"

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The CPU time, user and system, of the children this process has waited for, in milliseconds.
double childrenCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One run's cost: wall time, and the CPU time of the process it started (0 for a run in process).
struct Cost {
    double wallMs = 0;
    double cpuMs = 0;
};

// Times one run of each, the main window first, and records the pair.
class SideBySide {
public:
    template <class Ours, class Bare> void run(benchmark::State& state, Ours&& ours, Bare&& bare)
    {
        const Cost oursCost = timed(ours);
        const Cost bareCost = timed(bare);
        state.SetIterationTime(oursCost.wallMs / 1000);
        m_bare.push_back(bareCost.wallMs);
        m_ratios.push_back(oursCost.wallMs / bareCost.wallMs);
        if (oursCost.cpuMs > 0 && bareCost.cpuMs > 0) {
            m_oursCpu.push_back(oursCost.cpuMs);
            m_bareCpu.push_back(bareCost.cpuMs);
            m_cpuRatios.push_back(oursCost.cpuMs / bareCost.cpuMs);
        }
    }

    void report(benchmark::State& state) const
    {
        if (m_ratios.empty())
            return;
        state.counters["bare_ms"] = median(m_bare);
        state.counters["ratio"] = median(m_ratios);
        if (m_cpuRatios.empty())
            return;
        state.counters["cpu_ms"] = median(m_oursCpu);
        state.counters["bare_cpu_ms"] = median(m_bareCpu);
        state.counters["cpu_ratio"] = median(m_cpuRatios);
    }

private:
    template <class Run> static Cost timed(Run&& run)
    {
        const double cpuBefore = childrenCpuMs();
        QElapsedTimer timer;
        timer.start();
        run();
        const double wallMs = double(timer.nsecsElapsed()) / 1e6;
        return {wallMs, childrenCpuMs() - cpuBefore};
    }

    std::vector<double> m_bare;
    std::vector<double> m_ratios;
    std::vector<double> m_oursCpu;
    std::vector<double> m_bareCpu;
    std::vector<double> m_cpuRatios;
};

void runToFirstPaint(benchmark::State& state, const char* probe, const QStringList& arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(probe), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        state.SkipWithError(
            qPrintable(QLatin1String(probe) + u' ' + QString::fromLocal8Bit(process.readAllStandardError())));
}

void BM_ColdStartToFirstPaint(benchmark::State& state)
{
    const QStringList folder{qimtara::programFolder()};
    SideBySide pairs;
    for (auto _ : state) {
        pairs.run(
            state, [&] { runToFirstPaint(state, "qimtara_first_paint", folder); },
            [&] { runToFirstPaint(state, "bare_first_paint", {}); });
    }
    pairs.report(state);
}
BENCHMARK(BM_ColdStartToFirstPaint)->UseManualTime()->Iterations(31)->Unit(benchmark::kMillisecond);

void BM_WarmStartToFirstPaint(benchmark::State& state)
{
    SideBySide pairs;
    for (auto _ : state) {
        qimtara::ui::SharedState shared;
        std::unique_ptr<qimtara::ui::TFQimtara> window;
        std::unique_ptr<QWidget> bare;
        pairs.run(
            state,
            [&] {
                window = std::make_unique<qimtara::ui::TFQimtara>(shared);
                showAndWaitFirstPaint(*window);
            },
            [&] {
                bare = makeBareWindow();
                showAndWaitFirstPaint(*bare);
            });
        if (!g_failure.isEmpty())
            state.SkipWithError(qPrintable(g_failure));
    }
    pairs.report(state);
}
BENCHMARK(BM_WarmStartToFirstPaint)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
