// The polynomial run through a real main window, offscreen: from the click on BtnCalcul to the
// five columns shown and painted, for the initial inputs and the largest range whose values fit
// 32 bits (n -46340..46339, k 1, p 41: 92,680 lines), warm and as the first click of a fresh
// process; and the bytes the five columns hold per line.
#include "platform/program_folder.h"
#include "reference/reference_tables.h"
#include "ui/error_box.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/notes_memo.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "window_bench_main.h"

namespace {

// Bytes the C library's allocator has handed out and not had back.
std::size_t heldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void BM_WindowRun(benchmark::State& state, const char* n, const char* m)
{
    qimtara::ui::SharedState shared;
    qimtara::ui::TFQimtara window(shared);
    window.Editn->setText(QLatin1String(n));
    window.Editm->setText(QLatin1String(m));
    window.show();
    window.repaint();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        window.BtnCalcul->click();
        // Painted: the whole window drawn now, then whatever the click left queued.
        window.repaint();
        QCoreApplication::processEvents();

        state.PauseTiming();
        if (!g_failure.isEmpty() || window.MemoVal->shownCount() == 0 || !window.L_erreur->isHidden())
            state.SkipWithError(qPrintable(QStringLiteral("the run failed: ") + g_failure));
        window.MemoLog->clearBox(); // the summaries would pile up over the iterations
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["lines"] = double(window.MemoVal->count());
    // What the process holds for the columns: emptied, then filled by one more run.
    window.btnClear->click();
    QCoreApplication::processEvents();
    const std::size_t before = heldBytes();
    window.BtnCalcul->click();
    window.repaint();
    QCoreApplication::processEvents();
    state.counters["held_bytes_per_line"] = double(heldBytes() - before) / double(window.MemoVal->count());
}
BENCHMARK_CAPTURE(BM_WindowRun, initial_inputs, "0", "100")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowRun, full_32bit_range, "-46340", "46339")->Unit(benchmark::kMillisecond);

// The same, drawn into an image of the whole window instead of the screen's backing store.
void BM_WindowRunGrabbed(benchmark::State& state)
{
    qimtara::ui::SharedState shared;
    qimtara::ui::TFQimtara window(shared);
    window.Editn->setText(QStringLiteral("-46340"));
    window.Editm->setText(QStringLiteral("46339"));
    window.show();
    QCoreApplication::processEvents();

    for (auto _ : state) {
        window.BtnCalcul->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.grab());

        state.PauseTiming();
        window.MemoLog->clearBox();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowRunGrabbed)->Unit(benchmark::kMillisecond);

// The first click of a fresh process on the full range: the window shown and painted first.
const bool g_firstClick = (fresh::registerFirstCall("BM_WindowRun/full_32bit_range",
                                                    [](const QStringList&) {
                                                        qimtara::ui::SharedState shared;
                                                        qimtara::ui::TFQimtara window(shared);
                                                        window.Editn->setText(QStringLiteral("-46340"));
                                                        window.Editm->setText(QStringLiteral("46339"));
                                                        window.show();
                                                        window.repaint();
                                                        QCoreApplication::processEvents();
                                                        const fresh::Stopwatch stopwatch;
                                                        window.BtnCalcul->click();
                                                        window.repaint();
                                                        QCoreApplication::processEvents();
                                                        return stopwatch.elapsed();
                                                    }),
                           true);

} // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
