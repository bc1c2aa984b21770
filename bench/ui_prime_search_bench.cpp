// The prime search in a real main window: primes listed per second over the first ten seconds of
// a search, and how long a stop click takes to end it. Also the search's arithmetic alone.
#include "primes/prime_search.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include "window_bench_main.h"
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A click as the window system delivers it: a press and a release posted to the button, handled
// at the search's next dispatch.
void postClick(QPushButton* button)
{
    const QPointF centre = QRectF(button->rect()).center();
    const QPointF global = button->mapToGlobal(centre);
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonPress, centre, global, Qt::LeftButton,
                                                Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(button,
                                new QMouseEvent(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                                                Qt::NoButton, Qt::NoModifier));
}

void BM_WindowSearchFirstTenSeconds(benchmark::State& state)
{
    const auto runFor = std::chrono::milliseconds(state.range(0));
    for (auto _ : state) {
        qimtara::ui::SharedState shared;
        qimtara::ui::TFQimtara window(shared);
        window.show();
        QCoreApplication::processEvents();

        Clock::time_point started;
        Clock::time_point stopPosted;
        qsizetype listedAtStop = 0;
        // The start click is handled at once; the stop click is posted while the search runs.
        QTimer::singleShot(0, &window, [&] {
            QTimer::singleShot(runFor, Qt::PreciseTimer, &window, [&] {
                stopPosted = Clock::now();
                listedAtStop = window.ListBoxBin->count();
                postClick(window.BtnSearchPrime);
            });
            started = Clock::now();
            window.BtnSearchPrime->click(); // returns when the search has ended
        });
        while (!window.state().stop || started == Clock::time_point())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const Clock::time_point ended = Clock::now();
        window.ListBoxBin->flushPending();

        const double seconds = millisecondsBetween(started, stopPosted) / 1000.0;
        state.counters["primes_per_s"] = double(listedAtStop - 1) / seconds;
        state.counters["primes_listed"] = double(window.ListBoxBin->count() - 1);
        state.counters["stop_latency_ms"] = millisecondsBetween(stopPosted, ended);
        state.counters["largest_prime"] = double(window.state().search.primes().back());
        state.SetIterationTime(millisecondsBetween(started, ended) / 1000.0);
    }
}
BENCHMARK(BM_WindowSearchFirstTenSeconds)
    ->Arg(10'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// The arithmetic alone, without the window: the first 3,000,000 primes.
void BM_SearchCoreFirstPrimes(benchmark::State& state)
{
    for (auto _ : state) {
        qimtara::primes::PrimeSearch search;
        for (qint64 found = 0; found < state.range(0); ++found)
            benchmark::DoNotOptimize(search.next());
    }
    state.counters["primes_per_s"] = benchmark::Counter(double(state.range(0)) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SearchCoreFirstPrimes)->Arg(3'000'000)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
