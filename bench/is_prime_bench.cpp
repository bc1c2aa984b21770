// IsPrime against the trial-division reference on the values of the largest polynomial run,
// on random 32-bit values and on the largest 32-bit primes (the worst case: a full round each).
// Items per second give the time per value.
#include "primes/number_routines.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace qimtara::primes;

namespace {

// n(n+1)+41 for n = -46340..46339, the widest run whose values fit 32 bits.
const std::vector<quint32>& runValues()
{
    static const std::vector<quint32> values = [] {
        std::vector<quint32> v;
        for (qint64 n = -46340; n <= 46339; ++n) {
            const qint64 value = n * (n + 1) + 41;
            if (value >= 0)
                v.push_back(quint32(value));
        }
        return v;
    }();
    return values;
}

const std::vector<quint32>& randomValues()
{
    static const std::vector<quint32> values = [] {
        std::mt19937 random(42);
        std::uniform_int_distribution<quint32> any;
        std::vector<quint32> v(10'000);
        for (quint32& value : v)
            value = any(random);
        return v;
    }();
    return values;
}

// The 1,000 largest primes below 2^32, found with the reference test.
const std::vector<quint32>& largestPrimes()
{
    static const std::vector<quint32> values = [] {
        std::vector<quint32> v;
        for (quint32 candidate = 0xFFFFFFFFu; v.size() < 1000; candidate -= 2) {
            if (IsPrimeByTrialDivision(candidate))
                v.push_back(candidate);
        }
        return v;
    }();
    return values;
}

template <bool (*Test)(quint32)> void countPrimes(benchmark::State& state, const std::vector<quint32>& values)
{
    std::size_t primes = 0;
    for (auto _ : state) {
        primes = 0;
        for (quint32 value : values)
            primes += Test(value);
        benchmark::DoNotOptimize(primes);
    }
    state.counters["values"] = double(values.size());
    state.counters["primes"] = double(primes);
    state.SetItemsProcessed(qint64(state.iterations()) * qint64(values.size()));
}

void IsPrime_RunValues(benchmark::State& state) { countPrimes<IsPrime>(state, runValues()); }
void TrialDivision_RunValues(benchmark::State& state)
{
    countPrimes<IsPrimeByTrialDivision>(state, runValues());
}
void IsPrime_Random(benchmark::State& state) { countPrimes<IsPrime>(state, randomValues()); }
void TrialDivision_Random(benchmark::State& state)
{
    countPrimes<IsPrimeByTrialDivision>(state, randomValues());
}
void IsPrime_LargestPrimes(benchmark::State& state) { countPrimes<IsPrime>(state, largestPrimes()); }
void TrialDivision_LargestPrimes(benchmark::State& state)
{
    countPrimes<IsPrimeByTrialDivision>(state, largestPrimes());
}

} // namespace

BENCHMARK(IsPrime_RunValues)->Unit(benchmark::kMillisecond);
BENCHMARK(TrialDivision_RunValues)->Unit(benchmark::kMillisecond);
BENCHMARK(IsPrime_Random)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrialDivision_Random)->Unit(benchmark::kMicrosecond);
BENCHMARK(IsPrime_LargestPrimes)->Unit(benchmark::kMicrosecond);
BENCHMARK(TrialDivision_LargestPrimes)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
