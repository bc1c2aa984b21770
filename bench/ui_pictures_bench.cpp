// The picture window offscreen, from the click to the picture painted: the largest spiral (drawn
// on a worker thread) and the density to 10^7 with its chart. The first iteration is the cold first
// click (the density's first click also builds the constant's small primes); the median the warm one.
#include "ui/density_view.h"
#include "ui/main_window.h"
#include "ui/picture_window.h"
#include "ui/spiral_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <benchmark/benchmark.h>

#include "window_bench_main.h"

namespace {

using qimtara::ui::PictureWindow;

// Lets events through until the condition holds (the worker's result arrives as an event).
template <class Condition> void waitFor(Condition done)
{
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

void BM_SpiralClick(benchmark::State& state)
{
    qimtara::ui::SharedState shared;
    qimtara::ui::TFQimtara main(shared);
    main.MenuPictures->trigger();
    PictureWindow& window = *main.pictureWindow();
    waitFor([&] { return !window.busy(); }); // the pictures the window opens with
    window.spinSize->setValue(qimtara::pictures::kLargestSpiralSize);
    for (auto _ : state) {
        const qint64 shown = window.spiralView->image().cacheKey();
        window.btnDrawSpiral->click();
        waitFor([&] { return window.spiralView->image().cacheKey() != shown; });
        window.spiralView->repaint();
    }
}
BENCHMARK(BM_SpiralClick)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DensityClick(benchmark::State& state)
{
    qimtara::ui::SharedState shared;
    qimtara::ui::TFQimtara main(shared);
    main.MenuPictures->trigger();
    PictureWindow& window = *main.pictureWindow();
    waitFor([&] { return !window.busy(); });
    window.tabs->setCurrentIndex(1);
    // Alternate ranges, so that each click's result can be told from the last one's.
    quint64 lastN = 10'000'000;
    for (auto _ : state) {
        window.editN->setText(QString::number(lastN));
        window.btnDensity->click();
        waitFor([&] { return window.density() && window.density()->request.lastN == lastN; });
        window.densityView->repaint();
        lastN = lastN == 10'000'000 ? 9'999'999 : 10'000'000;
    }
}
BENCHMARK(BM_DensityClick)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char** argv) { return runWindowBenchmarks(argc, argv); }
