// Start-up to the first paint of the main window, offscreen, beside a bare 60-widget Qt window.
// Cold: each a fresh process (the program's whole start-up: the application object, the look, the
// reference tables, the window), run in turn. Warm: the window built, shown and painted again in
// one process. Each run times both side by side and reports the median of their ratios.
#include "ui/main_window.h"

#include "startup/bare_window.h"
#include "startup/first_paint.h"

#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <vector>

#include "window_bench_main.h"

namespace {

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times one run of each, the main window first, and records the pair.
class SideBySide {
public:
    template <class Ours, class Bare> void run(benchmark::State& state, Ours&& ours, Bare&& bare)
    {
        const double oursMs = timed(ours);
        const double bareMs = timed(bare);
        state.SetIterationTime(oursMs / 1000);
        m_bare.push_back(bareMs);
        m_ratios.push_back(oursMs / bareMs);
    }

    void report(benchmark::State& state) const
    {
        if (m_ratios.empty())
            return;
        state.counters["bare_ms"] = median(m_bare);
        state.counters["ratio"] = median(m_ratios);
    }

private:
    template <class Run> static double timed(Run&& run)
    {
        QElapsedTimer timer;
        timer.start();
        run();
        return double(timer.nsecsElapsed()) / 1e6;
    }

    std::vector<double> m_bare;
    std::vector<double> m_ratios;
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
