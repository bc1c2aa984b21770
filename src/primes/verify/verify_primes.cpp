// Checks IsPrime against a segmented sieve of Eratosthenes for every unsigned 32-bit value.
// Segments are shared out among the machine's threads; any disagreement is printed and fails the run.
#include "primes/number_routines.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using qimtara::primes::IsPrime;

namespace {

constexpr std::uint64_t kEnd = std::uint64_t(1) << 32;
constexpr std::uint64_t kSegment = std::uint64_t(1) << 22;
constexpr std::uint64_t kSegments = kEnd / kSegment;

// The primes up to 2^16, enough to sieve every value below 2^32.
std::vector<std::uint32_t> basePrimes()
{
    constexpr std::uint32_t limit = 1u << 16;
    std::vector<bool> composite(limit + 1, false);
    std::vector<std::uint32_t> primes;
    for (std::uint32_t p = 2; p <= limit; ++p) {
        if (composite[p])
            continue;
        primes.push_back(p);
        for (std::uint32_t multiple = p * p; multiple <= limit; multiple += p)
            composite[multiple] = true;
    }
    return primes;
}

struct Tally {
    std::atomic<std::uint64_t> primes{0};
    std::atomic<std::uint64_t> mismatches{0};
    std::mutex printing;
};

void checkSegment(std::uint64_t low, const std::vector<std::uint32_t>& primes,
                  std::vector<std::uint8_t>& isPrime, Tally& tally)
{
    const std::uint64_t high = low + kSegment;
    std::fill(isPrime.begin(), isPrime.end(), 1);
    for (std::uint64_t v = low; v < std::min<std::uint64_t>(high, 2); ++v)
        isPrime[v - low] = 0;
    for (std::uint32_t p : primes) {
        const std::uint64_t square = std::uint64_t(p) * p;
        if (square >= high)
            break;
        std::uint64_t start = std::max(square, (low + p - 1) / p * p);
        for (std::uint64_t multiple = start; multiple < high; multiple += p)
            isPrime[multiple - low] = 0;
    }
    std::uint64_t found = 0;
    for (std::uint64_t v = low; v < high; ++v) {
        const bool expected = isPrime[v - low] != 0;
        found += expected;
        if (IsPrime(std::uint32_t(v)) != expected) {
            tally.mismatches.fetch_add(1);
            const std::lock_guard lock(tally.printing);
            std::printf("MISMATCH: IsPrime(%llu) = %d, sieve says %d\n", static_cast<unsigned long long>(v),
                        int(!expected), int(expected));
        }
    }
    tally.primes.fetch_add(found);
}

} // namespace

int main()
{
    const auto started = std::chrono::steady_clock::now();
    const std::vector<std::uint32_t> primes = basePrimes();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::uint64_t> next{0};
    Tally tally;
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            std::vector<std::uint8_t> isPrime(kSegment);
            for (std::uint64_t segment = next.fetch_add(1); segment < kSegments; segment = next.fetch_add(1))
                checkSegment(segment * kSegment, primes, isPrime, tally);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // pi(2^32) = 203,280,221 (the published prime-counting value) is printed beside the sieve's count.
    std::printf("verify_primes: %llu values checked with %u threads in %.1f s\n",
                static_cast<unsigned long long>(kEnd), threads, seconds);
    std::printf("primes below 2^32: %llu (expected 203280221)\n",
                static_cast<unsigned long long>(tally.primes.load()));
    std::printf("mismatches: %llu\n", static_cast<unsigned long long>(tally.mismatches.load()));
    const bool ok = tally.mismatches.load() == 0 && tally.primes.load() == 203280221u;
    std::printf("%s\n", ok ? "OK: IsPrime agrees with the sieve for every 32-bit value" : "FAILED");
    return ok ? 0 : 1;
}
