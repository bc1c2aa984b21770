// The polynomial run through the core: the initial inputs and the largest range whose values fit
// 32 bits (n -46340..46339, k 1, p 41: 92,680 lines).
#include "platform/memory_tuning.h"
#include "primes/polynomial_run.h"

#include <benchmark/benchmark.h>

using namespace qimtara;
using namespace qimtara::primes;

namespace {

void runRange(benchmark::State& state, const RunInputs& inputs)
{
    const expression::FormatSettings settings;
    qsizetype lines = 0;
    for (auto _ : state) {
        RunState shared;
        RunOutput output = CalculExpression(inputs, shared, settings);
        if (output.failure)
            state.SkipWithError("the run failed");
        lines = output.memoVal.size();
        benchmark::DoNotOptimize(output);
    }
    state.counters["lines"] = double(lines);
    state.counters["ns_per_line"] = benchmark::Counter(
        double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(runRange, initial_inputs, RunInputs{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runRange, full_32bit_range, RunInputs{"-46340", "1", "41", "46339", "+", "+"})
    ->Unit(benchmark::kMillisecond);

} // namespace

// The programs keep freed memory for the next run; so does the benchmark.
int main(int argc, char** argv)
{
    qimtara::keepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
