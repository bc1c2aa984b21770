// The prime search in a real main window: primes listed per second over the first ten seconds of
// a search, how long a stop click takes to end it, the bytes held per listed prime and how soon
// the whole process ends once its window has closed after such a search. Also the search's
// arithmetic alone.
#include "primes/prime_search.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "window_bench_main.h"
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Bytes the C library's allocator has handed out and not had back.
std::size_t heldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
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
        auto shared = std::make_unique<qimtara::ui::SharedState>();
        auto window_ = std::make_unique<qimtara::ui::TFQimtara>(*shared);
        qimtara::ui::TFQimtara& window = *window_;
        window.show();
        QCoreApplication::processEvents();
        const std::size_t heldBefore = heldBytes();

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
        const double listed = double(window.ListBoxBin->count() - 1);

        const double seconds = millisecondsBetween(started, stopPosted) / 1000.0;
        state.counters["primes_per_s"] = double(listedAtStop - 1) / seconds;
        state.counters["primes_listed"] = listed;
        state.counters["stop_latency_ms"] = millisecondsBetween(stopPosted, ended);
        state.counters["largest_prime"] = double(window.state().search.primes().back());
        // Everything the process took on during the search, per prime listed.
        state.counters["held_bytes_per_prime"] = double(heldBytes() - heldBefore) / listed;
        state.counters["table_bytes_per_prime"]
            = double(window.state().search.primes().memoryBytes()) / listed;
        const Clock::time_point teardown = Clock::now();
        window_.reset();
        shared.reset();
        state.counters["teardown_ms"] = millisecondsBetween(teardown, Clock::now());
        state.SetIterationTime(millisecondsBetween(started, ended) / 1000.0);
    }
}
BENCHMARK(BM_WindowSearchFirstTenSeconds)
    ->Arg(10'000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

// In a child process: the program's window searches for the given milliseconds, is stopped and
// closed as a user would, and everything is released as the program releases it (the window at
// the end of its scope, the shared state at exit). Returns the clock at the close, in ms.
fresh::Timing searchThenClose(const QStringList& args)
{
    static qimtara::ui::SharedState shared; // as the program's own, released at exit
    double closedAt = 0;
    {
        qimtara::ui::TFQimtara window(shared);
        window.show();
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, &window,
                         [&] { closedAt = millisecondsBetween(Clock::time_point(), Clock::now()); });
        QTimer::singleShot(0, &window, [&] { window.BtnSearchPrime->click(); });
        QTimer::singleShot(args.value(0).toInt(), Qt::PreciseTimer, &window, [&] {
            postClick(window.BtnSearchPrime);
            QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
        });
        QApplication::exec();
    }
    return {closedAt, 0};
}

const bool g_searchThenClose = (fresh::calls()["search_then_close"] = searchThenClose, true);

// From the window's closing to the end of the process, after a search of the given length.
void BM_ProcessEndAfterSearch(benchmark::State& state)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QString::fromStdString(fresh::programPath()),
                    {QStringLiteral("--first-call=search_then_close"), QString::number(state.range(0))});
        child.waitForFinished(state.range(0) + 60'000);
        const double ended = millisecondsBetween(Clock::time_point(), Clock::now());
        bool number = false;
        const double closedAt
            = child.readAllStandardOutput().simplified().split(' ').value(0).toDouble(&number);
        if (!number || child.exitCode() != 0) {
            state.SkipWithError("the child failed");
            return;
        }
        state.SetIterationTime((ended - closedAt) / 1000.0);
        state.counters["close_to_exit_ms"] = ended - closedAt;
    }
}
BENCHMARK(BM_ProcessEndAfterSearch)
    ->Arg(10'000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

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
