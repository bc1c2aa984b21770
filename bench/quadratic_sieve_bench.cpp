// The quadratic sieve: n^2 + n + 41 over ten million n, over the full 32-bit run's range, and the
// same range decided value by value with IsPrime64 for comparison.
#include "primes/prime64.h"
#include "quadratic/quadratic_sieve.h"

#include <benchmark/benchmark.h>

using namespace qimtara::quadratic;
using qimtara::primes::IsPrime64;

namespace {

// Counts the primes among the values of one polynomial in two ways, by sieving a whole range into
// a bitmap and by testing each value alone. Both leave their count in the same counter, so runs
// over the same range can be compared.
constexpr Quadratic kEuler{1, 1, 41};

void sieveRange(benchmark::State& state, qint64 first, qint64 last)
{
    quint64 primes = 0;
    for (auto _ : state) {
        const PrimeBitmap bitmap = sieveQuadratic(kEuler, first, last);
        primes = 0;
        // One set bit stands for one prime, so the bit counts of the words add up to the total.
        for (quint64 word : bitmap.primeWords())
            primes += quint64(__builtin_popcountll(word));
        benchmark::DoNotOptimize(primes);
    }
    state.counters["primes"] = double(primes);
    // Iteration count times range length over time, inverted: time per n, here over 46,339 +
    // 46,340 + 1 = 92,680 values.
    state.counters["ns_per_n"]
        = benchmark::Counter(double(last - first + 1),
                             benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void valueByValue(benchmark::State& state, qint64 first, qint64 last)
{
    quint64 primes = 0;
    for (auto _ : state) {
        primes = 0;
        // n * n + n is n(n + 1), never negative for an integer, so the cast keeps the value: n =
        // -46,340 and n = 46,339 both give 2,147,349,301.
        for (qint64 n = first; n <= last; ++n)
            primes += IsPrime64(quint64(n * n + n + 41));
        benchmark::DoNotOptimize(primes);
    }
    state.counters["primes"] = double(primes);
}

BENCHMARK_CAPTURE(sieveRange, ten_million, 0, 9'999'999)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(sieveRange, full_32bit_run, -46'340, 46'339)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(valueByValue, full_32bit_run, -46'340, 46'339)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
