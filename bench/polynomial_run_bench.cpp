// The polynomial run through the core: the initial inputs and the largest range whose values fit
// 32 bits (n -46340..46339, k 1, p 41: 92,680 lines), warm and as the first call of a fresh
// process, with the bytes its five columns hold per line.
#include "fresh_process.h"

#include "primes/polynomial_run.h"

#include <benchmark/benchmark.h>

using namespace qimtara;
using namespace qimtara::primes;

namespace {

const RunInputs kFullRange{"-46340", "1", "41", "46339", "+", "+"};

void runRange(benchmark::State& state, const RunInputs& inputs)
{
    const expression::FormatSettings settings;
    qsizetype lines = 0;
    qsizetype held = 0;
    for (auto _ : state) {
        RunState shared;
        RunOutput output = CalculExpression(inputs, shared, settings);
        if (output.failure)
            state.SkipWithError("the run failed");
        lines = output.columns->column(RunColumn::Value).size();
        held = output.columns->memoryBytes();
        benchmark::DoNotOptimize(output);
    }
    state.counters["lines"] = double(lines);
    state.counters["column_bytes_per_line"] = double(held) / double(lines);
    state.counters["ns_per_line"] = benchmark::Counter(
        double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK_CAPTURE(runRange, initial_inputs, RunInputs{})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(runRange, full_32bit_range, kFullRange)->Unit(benchmark::kMillisecond);

const bool g_firstCall = (fresh::registerFirstCall("runRange/full_32bit_range",
                                                   [](const QStringList&) {
                                                       RunState shared;
                                                       const fresh::Stopwatch stopwatch;
                                                       RunOutput output
                                                           = CalculExpression(kFullRange, shared, {});
                                                       const fresh::Timing timing = stopwatch.elapsed();
                                                       return output.failure ? fresh::Timing() : timing;
                                                   }),
                          true);

} // namespace

int main(int argc, char** argv) { return fresh::runBenchmarks(argc, argv); }
