// Lists the odd composites below 2^32 that pass a base-2 Miller-Rabin round and have no prime
// factor up to 47 (the ones IsPrime's table must catch), as C++ initialiser text.
#include "primes/number_routines.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using qimtara::primes::IsStrongProbablePrime;

namespace {

constexpr std::uint64_t kEnd = std::uint64_t(1) << 32;
constexpr std::uint64_t kSegment = std::uint64_t(1) << 22;

std::vector<std::uint32_t> basePrimes()
{
    std::vector<bool> composite((1u << 16) + 1, false);
    std::vector<std::uint32_t> primes;
    for (std::uint32_t p = 2; p <= (1u << 16); ++p) {
        if (composite[p])
            continue;
        primes.push_back(p);
        for (std::uint32_t m = p * p; m <= (1u << 16); m += p)
            composite[m] = true;
    }
    return primes;
}

// Composites of [low, low + kSegment) whose smallest prime factor exceeds 47 and that pass base 2.
void scan(std::uint64_t low, const std::vector<std::uint32_t>& primes, std::vector<std::uint32_t>& found)
{
    std::vector<std::uint8_t> smallestOver47(kSegment, 1); // 0: has a prime factor <= 47
    std::vector<std::uint8_t> composite(kSegment, 0);
    for (std::uint32_t p : primes) {
        const std::uint64_t square = std::uint64_t(p) * p;
        if (square >= low + kSegment)
            break;
        for (std::uint64_t m = std::max(square, (low + p - 1) / p * p); m < low + kSegment; m += p) {
            composite[m - low] = 1;
            if (p <= 47)
                smallestOver47[m - low] = 0;
        }
    }
    for (std::uint64_t v = std::max<std::uint64_t>(low | 1, 53); v < low + kSegment; v += 2) {
        if (composite[v - low] && smallestOver47[v - low] && IsStrongProbablePrime(std::uint32_t(v), 2))
            found.push_back(std::uint32_t(v));
    }
}

} // namespace

int main()
{
    const std::vector<std::uint32_t> primes = basePrimes();
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::vector<std::uint32_t>> found(threads);
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (std::uint64_t low = t * kSegment; low < kEnd; low += threads * kSegment)
                scan(low, primes, found[t]);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    std::vector<std::uint32_t> all;
    for (const auto& part : found)
        all.insert(all.end(), part.begin(), part.end());
    std::sort(all.begin(), all.end());
    std::printf("// %zu values\n", all.size());
    for (std::size_t i = 0; i < all.size(); ++i)
        std::printf("%uu,%s", all[i], (i % 8 == 7 || i + 1 == all.size()) ? "\n" : " ");
    return 0;
}
