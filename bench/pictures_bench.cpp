// The pictures, warm and in-process: the largest spiral (sieve, cells, the values of f), its PNG and
// SVG, the density constant, and the density count to 10^7 (the whole-process figures beside gp and
// primesieve come from timing qimtara-cli from outside).
#include "picture_drawing/picture_file.h"
#include "picture_drawing/spiral_image.h"
#include "pictures/bateman_horn.h"
#include "pictures/density.h"
#include "pictures/ulam_spiral.h"

#include <benchmark/benchmark.h>

using namespace qimtara;

namespace {

const pictures::Quadratic kEuler{1, 1, 41};

void spiralCells(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::drawSpiral(int(state.range(0)), kEuler));
}
BENCHMARK(spiralCells)->Arg(1001)->Arg(pictures::kLargestSpiralSize)->Unit(benchmark::kMillisecond);

void spiralPng(benchmark::State& state)
{
    const pictures::SpiralPicture picture = pictures::drawSpiral(pictures::kLargestSpiralSize, kEuler);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = drawing::pngBytes(drawing::spiralImage(picture)).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(spiralPng)->Unit(benchmark::kMillisecond);

void spiralSvg(benchmark::State& state)
{
    const pictures::SpiralPicture picture = pictures::drawSpiral(pictures::kLargestSpiralSize, kEuler);
    qsizetype bytes = 0;
    for (auto _ : state)
        bytes = drawing::spiralSvg(picture).size();
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(spiralSvg)->Unit(benchmark::kMillisecond);

void constant(benchmark::State& state)
{
    // Discriminants -163 (Euler) and -4·1000003: the L series takes some 8 and 3,800 terms.
    const pictures::Quadratic f{1, 0, state.range(0)};
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::batemanHornConstant(f));
}
BENCHMARK(constant)->Arg(41)->Arg(1000003)->Unit(benchmark::kMillisecond);

void density(benchmark::State& state)
{
    const pictures::DensityRequest request{kEuler, quint64(state.range(0)), false};
    for (auto _ : state)
        benchmark::DoNotOptimize(pictures::computeDensity(request));
}
BENCHMARK(density)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
