// The incremental prime search core: the primes it lists, and stops inside a scan.
#include "primes/prime_search.h"

#include <gtest/gtest.h>
#include <vector>

using namespace qimtara::primes;

namespace {

// Reference: the primes below limit by the sieve of Eratosthenes.
std::vector<qint64> sievePrimes(qint64 limit)
{
    std::vector<bool> composite(std::size_t(limit), false);
    std::vector<qint64> primes;
    for (qint64 n = 2; n < limit; ++n) {
        if (composite[std::size_t(n)])
            continue;
        primes.push_back(n);
        for (qint64 multiple = n * n; multiple < limit; multiple += n)
            composite[std::size_t(multiple)] = true;
    }
    return primes;
}

} // namespace

TEST(PrimeSearch, StartsFromTwoAndThree)
{
    PrimeSearch search;
    EXPECT_EQ(search.candidate(), 3);
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(search.primes(), std::vector<qint64>{2});
    EXPECT_EQ(search.next(), 3);
    EXPECT_EQ(search.next(), 5);
    EXPECT_EQ(search.next(), 7);
    EXPECT_EQ(search.next(), 11); // 9 is skipped: the root test must not end the scan before 3
    EXPECT_EQ(search.candidate(), 12);
    EXPECT_EQ(search.count(), 5);
}

// Every prime below 2,000,000 in order, none missing: covers the squares of primes (4, 9, 25,
// 49, ... 1409^2), where the divisor equal to the root must still be tried, and candidates with
// a few hundred divisors.
TEST(PrimeSearch, ListsExactlyThePrimesOfTheSieve)
{
    const std::vector<qint64> expected = sievePrimes(2'000'000);
    PrimeSearch search;
    while (search.candidate() < 2'000'000)
        search.advance(search.scan());
    EXPECT_EQ(search.primes(), expected);
    EXPECT_EQ(search.count(), qint64(expected.size()));
}

// Above 3677^2 a scan runs past kDivisionsPerCheck divisions and asks whether to stop. A stop
// there leaves the candidate in place, and scanning it again gives the uninterrupted answer.
TEST(PrimeSearch, StopInsideAScanRescansTheCandidate)
{
    const std::vector<qint64> expected = sievePrimes(13'600'000);
    PrimeSearch search;
    while (search.candidate() < 13'520'000)
        search.advance(search.scan());

    int checks = 0;
    int unfinished = 0;
    while (search.candidate() < 13'600'000) {
        const qint64 before = search.candidate();
        // Ask for a stop at every second check: some scans end unfinished, the next one completes.
        const ScanResult result = search.scan([&] { return ++checks % 2 == 1; });
        search.advance(result);
        if (result == ScanResult::Unfinished) {
            ++unfinished;
            EXPECT_EQ(search.candidate(), before);
        }
    }
    EXPECT_GT(unfinished, 100);
    EXPECT_EQ(search.primes(), expected);
}
