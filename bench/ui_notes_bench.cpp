// The progression search through a real main window, offscreen: from the click on
// BtnPrimeDistance to the notes box painted with the first of its 20,890 lines, warm and as the
// first click of a fresh process; and how long after the click the whole text is in the
// editor when the event loop runs freely (the rest joins in slices, between other events).
#include "ui/main_window.h"
#include "ui/notes_memo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <benchmark/benchmark.h>

#include "window_bench_main.h"

namespace {

fresh::Timing clickToPaintedNotes(qimtara::ui::TFQimtara& window)
{
    // The click, then the event loop's pass that paints what it changed.
    const fresh::Stopwatch stopwatch;
    window.BtnPrimeDistance->click();
    QCoreApplication::processEvents();
    return stopwatch.elapsed();
}

void BM_ProgressionSearchToPaintedNotes(benchmark::State& state)
{
    qimtara::ui::SharedState shared;
    qimtara::ui::TFQimtara window(shared);
    window.show();
    window.repaint();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        state.SetIterationTime(clickToPaintedNotes(window).wallMs / 1000.0);
        state.PauseTiming();
        if (!g_failure.isEmpty() || window.MemoLog->lineCount() < 20'000)
            state.SkipWithError("the search failed");
        QCoreApplication::processEvents();
        window.MemoLog->loadPending(); // the next click starts from a box at rest
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // as the event loop would
        state.ResumeTiming();
    }
    // The rest joins while the loop runs freely.
    QElapsedTimer clock;
    clock.start();
    window.BtnPrimeDistance->click();
    while (window.MemoLog->hasPending())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    state.counters["whole_text_in_editor_ms"] = double(clock.nsecsElapsed()) / 1e6;
}
BENCHMARK(BM_ProgressionSearchToPaintedNotes)->UseManualTime()->Unit(benchmark::kMillisecond);

const bool g_firstClick = (fresh::registerFirstCall("BM_ProgressionSearchToPaintedNotes",
                                                    [](const QStringList&) {
                                                        qimtara::ui::SharedState shared;
                                                        qimtara::ui::TFQimtara window(shared);
                                                        window.show();
                                                        window.repaint();
                                                        QCoreApplication::processEvents();
                                                        return clickToPaintedNotes(window);
                                                    }),
                           true);

} // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
