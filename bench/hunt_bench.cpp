// The hunt in the process, warm: the box a = 1, b -999..999, c -1000..1000 (4 million triples),
// a box 100 times larger (b -9999..9999, c -10000..10000), on one and two threads, in triples per
// second per core; and how long a cancel takes to stop the workers.
#include "hunt/hunt_engine.h"
#include "hunt/hunt_primality.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

using namespace qimtara::hunt;

namespace {

const HuntBox kClassicBox{{1, 1}, {-999, 999}, {-1000, 1000}};
const HuntBox kLargeBox{{1, 1}, {-9999, 9999}, {-10000, 10000}};

void huntBox(benchmark::State& state, const HuntBox& box)
{
    const int threads = int(state.range(0));
    const HuntPlan plan(box, {});
    PrimeTable::instance(); // built once per process: the whole-process benchmark counts it
    for (auto _ : state) {
        HuntControl control;
        benchmark::DoNotOptimize(hunt(plan, 10, threads, control));
    }
    const double triples = double(plan.tripleCount()) * double(state.iterations());
    state.counters["triples_per_s"] = benchmark::Counter(triples, benchmark::Counter::kIsRate);
    state.counters["triples_per_s_core"] = benchmark::Counter(triples / threads, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(huntBox, classic_box, kClassicBox)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(huntBox, box_100x, kLargeBox)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);

// From setting the cancel flag to the workers' join, on a box far too large to finish.
void cancelLatency(benchmark::State& state)
{
    const HuntPlan plan({{1, 1000}, {-100000, 100000}, {-100000, 100000}, true}, {});
    for (auto _ : state) {
        HuntControl control;
        std::thread search([&] { benchmark::DoNotOptimize(hunt(plan, 10, 2, control)); });
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto asked = std::chrono::steady_clock::now();
        control.cancel = true;
        search.join();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
}

BENCHMARK(cancelLatency)->UseManualTime()->Iterations(20)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
