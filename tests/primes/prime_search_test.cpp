// The incremental prime search core: the primes it lists, stops inside a scan, the table held as
// gaps and the stream that keeps only its divisors.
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
    EXPECT_EQ(search.primes().toVector(), std::vector<qint64>{2});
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
    EXPECT_EQ(search.primes().toVector(), expected);
    EXPECT_EQ(search.count(), qint64(expected.size()));
    // Every element read on its own, across the marks kept every 128 elements.
    for (qsizetype index : {0, 1, 2, 127, 128, 129, 255, 256, 100'000, 148'932})
        EXPECT_EQ(qint64(search.primes().at(index)), expected[size_t(index)]) << index;
    EXPECT_EQ(search.primes().lineText(100'000), QString::number(expected[100'000]));
    // About one byte a prime (148,933 primes), where a 64-bit array would take eight.
    EXPECT_LT(double(search.primes().memoryBytes()) / double(expected.size()), 2.0);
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
    EXPECT_EQ(search.primes().toVector(), expected);
}

// A stream of primes gives the same primes in the same order, and holds only its divisors.
TEST(PrimeSearch, StreamKeepsOnlyItsDivisors)
{
    const std::vector<qint64> expected = sievePrimes(3'000'000);
    PrimeSearch stream(PrimeSearch::Keeping::DivisorsOnly);
    std::vector<qint64> listed{stream.lastPrime()};
    while (listed.size() < expected.size())
        listed.push_back(stream.next());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(stream.primes().toVector(), std::vector<qint64>{2});
}

// Values the search can't reach in a test: gaps that don't fit a byte (odd, or above 510) and
// primes near 2^63 are held exactly. The table takes any increasing values.
TEST(PrimeTable, HoldsWideGapsAndLargeValuesExactly)
{
    std::vector<qint64> values{2, 3, 5, 1'000, 2'000, 2'002, 2'512, 3'022};
    for (qint64 v = 1'000'000'007; values.size() < 300; v += 2 + 2 * (v % 7))
        values.push_back(v); // byte-sized gaps, across two marks
    values.push_back(4'000'000'000'000'000'000);
    for (qint64 gap : {2, 1'550, 2, 600})
        values.push_back(values.back() + gap);
    values.push_back(9'223'372'036'854'775'783); // the largest prime below 2^63

    PrimeTable table;
    for (size_t i = 1; i < values.size(); ++i)
        table.append(quint64(values[i]));
    EXPECT_EQ(table.toVector(), values);
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(qint64(table.at(qsizetype(i))), values[i]) << i;
        EXPECT_EQ(table.lineText(qsizetype(i)), QString::number(values[i])) << i;
    }
    EXPECT_EQ(qint64(table.back()), values.back());
}
