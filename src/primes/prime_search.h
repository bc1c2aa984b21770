// The incremental prime search's arithmetic: the primes found so far, the current candidate and
// the trial division of each candidate by the stored primes. The caller decides when to stop.
#pragma once

#include "primes/prime_table.h"

#include <QtGlobal>
#include <cstddef>
#include <memory>
#include <vector>

namespace qimtara::primes {

enum class ScanResult {
    Prime, // no stored prime up to the candidate's root divides it
    Composite, // a stored prime divides it
    Unfinished, // the caller asked to stop inside the scan: the candidate is scanned again next time
};

// The search's state: t (the primes found, in increasing order, also the trial divisors), l (their
// number) and i (the current candidate). Divisibility is tested exactly with multiplicative
// inverses modulo 2^64, which costs a multiplication where a 64-bit division costs dozens of cycles.
class PrimeSearch {
public:
    // How many trial divisions run between two calls of the caller's stop check inside one scan.
    static constexpr std::size_t kDivisionsPerCheck = 512;

    enum class Keeping {
        EveryPrime, // t holds every prime found: the window's search
        DivisorsOnly, // t stays {2}; the divisors come from a second, small search (a stream of primes)
    };

    // The state before any search: i = 3, t = {2}, l = 1.
    explicit PrimeSearch(Keeping keeping = Keeping::EveryPrime);
    PrimeSearch(PrimeSearch&&) noexcept = default;
    PrimeSearch& operator=(PrimeSearch&&) noexcept = default;

    qint64 candidate() const { return m_candidate; } // i
    const PrimeTable& primes() const { return *m_table; } // t
    // t as the list box refers to it: it lives as long as a box shows one of its primes.
    std::shared_ptr<const PrimeTable> table() const { return m_table; }
    qint64 count() const { return m_table->size(); } // l
    qint64 lastPrime() const { return m_lastPrime; } // the largest prime found, 2 at first

    // Scans the current candidate from its first divisor. Every kDivisionsPerCheck divisions it
    // calls stopRequested(); when that returns true the scan ends Unfinished.
    template <class StopCheck> ScanResult scan(StopCheck&& stopRequested);

    // Scans without a stop check.
    ScanResult scan()
    {
        return scan([] { return false; });
    }

    // Records a finished scan: a prime joins t; a prime or a composite moves i to the next
    // candidate; an unfinished scan leaves i to be scanned again. Throws std::bad_alloc, changing
    // nothing, when t can't grow.
    void advance(ScanResult result);
    // After this, advance() allocates nothing for the next prime.
    void reserveNext() { m_table->reserveOne(); }

    // Scans candidates until one is prime, records it and returns it.
    qint64 next();

private:
    struct Divisor {
        quint64 inverse; // d * inverse == 1 modulo 2^64
        quint64 limit; // (2^64 - 1) / d: x is a multiple of d exactly when x * inverse <= limit
    };

    // Keeps m_rootCount and the divisor table in step with the current candidate's root.
    void followRoot();
    quint64 nextOddDivisor(); // the odd prime after the last one in m_odd
    static bool anyDivides(quint64 candidate, const Divisor* divisors, std::size_t count);

    std::shared_ptr<PrimeTable> m_table; // t
    std::unique_ptr<PrimeSearch> m_divisorSource; // DivisorsOnly: the primes that become divisors
    quint64 m_pendingDivisor = 0; // the next odd prime, read but not yet in m_odd (0: not read)
    qint64 m_lastPrime = 2;
    qint64 m_candidate = 3;
    quint64 m_root = 1; // the integer square root of the candidate
    std::size_t m_rootCount = 0; // how many odd stored primes are <= m_root
    std::vector<Divisor> m_odd; // the odd stored primes t[1], t[2], ... that may be needed
};

template <class StopCheck> ScanResult PrimeSearch::scan(StopCheck&& stopRequested)
{
    followRoot();
    const quint64 value = quint64(m_candidate);
    // The first stored prime, 2, settles every even candidate.
    if ((value & 1) == 0)
        return ScanResult::Composite;
    const Divisor* divisors = m_odd.data();
    std::size_t done = 0;
    while (m_rootCount - done > kDivisionsPerCheck) {
        if (anyDivides(value, divisors + done, kDivisionsPerCheck))
            return ScanResult::Composite;
        done += kDivisionsPerCheck;
        if (stopRequested())
            return ScanResult::Unfinished;
    }
    return anyDivides(value, divisors + done, m_rootCount - done) ? ScanResult::Composite : ScanResult::Prime;
}

} // namespace qimtara::primes
