// The c values of one segment that can start a run: c prime (|c| with absolute), each with its
// residues modulo the filter primes. The same for every (a, b), so built once per segment.
#pragma once

#include "hunt/root_tables.h"

#include <vector>

namespace qimtara::hunt {

class PrimeTable;

struct PrimeC {
    qint64 c = 0;
    std::array<quint8, kFilterPrimes.size()> residues{}; // c mod q, in the order of kFilterPrimes
};

class CSegment {
public:
    // An empty segment, numbered past any real one.
    CSegment() = default;
    CSegment(quint64 number, qint64 low, qint64 high, bool absolute, const PrimeTable& primes);

    quint64 number() const { return m_number; }
    const std::vector<PrimeC>& primeCs() const { return m_primeCs; }

private:
    quint64 m_number = ~quint64(0);
    std::vector<PrimeC> m_primeCs;
};

} // namespace qimtara::hunt
