// The progression search over the built-in table of 10,936 primes: the click's computing part.
#include "platform/line_store.h"
#include "primes/builtin_tables.h"
#include "primes/progressions.h"

#include <benchmark/benchmark.h>

namespace {

// Keeps two costs apart: the table is built once before the timed loop, so only the search over it
// is measured here, while the second benchmark times the building of the lines alone.
void BM_ProgressionSearchBuiltInTable(benchmark::State& state)
{
    const qimtara::LineStore table = qimtara::LineStore::fromStringList(qimtara::primes::builtInPrimeLines());
    qsizetype lines = 0;
    for (auto _ : state) {
        auto outcome = qimtara::primes::searchProgressions(table);
        // Overwritten on each pass, so the counter set after the loop holds the last search's line
        // count, not a sum.
        lines = outcome.lines.size();
        benchmark::DoNotOptimize(outcome);
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ProgressionSearchBuiltInTable)->Unit(benchmark::kMillisecond);

void BM_BuiltInPrimeLines(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(qimtara::primes::builtInPrimeLines());
}
BENCHMARK(BM_BuiltInPrimeLines)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
