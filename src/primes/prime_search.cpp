// The incremental prime search's arithmetic.
#include "primes/prime_search.h"

namespace qimtara::primes {
namespace {

// The inverse of an odd d modulo 2^64, by Newton's iteration (each step doubles the correct bits).
quint64 inverseModulo2To64(quint64 d)
{
    quint64 inverse = d; // correct to 3 bits for any odd d
    for (int step = 0; step < 5; ++step)
        inverse *= 2 - d * inverse;
    return inverse;
}

} // namespace

PrimeSearch::PrimeSearch(Keeping keeping)
    : m_table(std::make_shared<PrimeTable>())
{
    if (keeping == Keeping::DivisorsOnly)
        m_divisorSource = std::make_unique<PrimeSearch>();
}

quint64 PrimeSearch::nextOddDivisor()
{
    if (m_pendingDivisor != 0)
        return m_pendingDivisor;
    if (m_divisorSource) {
        m_pendingDivisor = quint64(m_divisorSource->next());
    } else {
        // t[0] is 2; the odd primes follow it, and t only grows, so the value read stays true.
        const qsizetype index = qsizetype(m_rootCount) + 1;
        if (index >= m_table->size())
            return ~quint64(0); // not found yet, so above the root
        m_pendingDivisor = m_table->at(index);
    }
    return m_pendingDivisor;
}

void PrimeSearch::followRoot()
{
    // Candidates only grow, so the root and the count of divisors up to it only grow too.
    const quint64 value = quint64(m_candidate);
    while ((m_root + 1) * (m_root + 1) <= value)
        ++m_root;
    for (quint64 d = nextOddDivisor(); d <= m_root; d = nextOddDivisor()) {
        m_odd.push_back({inverseModulo2To64(d), ~quint64(0) / d});
        m_pendingDivisor = 0;
        ++m_rootCount;
    }
}

bool PrimeSearch::anyDivides(quint64 candidate, const Divisor* divisors, std::size_t count)
{
    // Most composites fall to one of the first few divisors: try those one at a time.
    std::size_t index = 0;
    for (; index < count && index < 8; ++index) {
        if (candidate * divisors[index].inverse <= divisors[index].limit)
            return true;
    }
    // Then blocks of eight independent tests, which the processor overlaps.
    for (; index + 8 <= count; index += 8) {
        bool divides = false;
        for (std::size_t lane = 0; lane < 8; ++lane)
            divides |= candidate * divisors[index + lane].inverse <= divisors[index + lane].limit;
        if (divides)
            return true;
    }
    for (; index < count; ++index) {
        if (candidate * divisors[index].inverse <= divisors[index].limit)
            return true;
    }
    return false;
}

void PrimeSearch::advance(ScanResult result)
{
    if (result == ScanResult::Unfinished)
        return;
    if (result == ScanResult::Prime) {
        if (!m_divisorSource)
            m_table->append(quint64(m_candidate));
        m_lastPrime = m_candidate;
    }
    ++m_candidate;
}

qint64 PrimeSearch::next()
{
    for (;;) {
        const ScanResult result = scan();
        const qint64 found = m_candidate;
        advance(result);
        if (result == ScanResult::Prime)
            return found;
    }
}

} // namespace qimtara::primes
