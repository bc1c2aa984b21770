// The c values of one segment that can start a run: c prime (|c| with absolute), each with its
// residues modulo the filter primes, grouped by their residue on the wheel of 210. The same for
// every (a, b), so built once per segment.
#pragma once

#include "hunt/residue_wheel.h"

#include <vector>

namespace qimtara::hunt {

class PrimeTable;

struct PrimeC {
    qint64 c = 0;
    std::array<quint8, kFilterPrimes.size()> residues{}; // c mod q, in the order of kFilterPrimes
    quint8 wheel = 0; // c mod 210
};

class CSegment {
public:
    // An empty segment, numbered past any real one.
    CSegment() = default;
    CSegment(quint64 number, qint64 low, qint64 high, bool absolute, const PrimeTable& primes);

    quint64 number() const { return m_number; }
    // How many c values had their primality tested to build the segment.
    quint64 valuesTested() const { return m_tested; }
    const std::vector<PrimeC>& primeCs() const { return m_primeCs; }

    // The candidates whose c is wheel modulo 210, as indexes into primeCs().
    const quint32* wheelBegin(int wheel) const { return m_byWheel.data() + m_wheelStart[std::size_t(wheel)]; }
    const quint32* wheelEnd(int wheel) const
    {
        return m_byWheel.data() + m_wheelStart[std::size_t(wheel) + 1];
    }
    // The candidate for c, or nothing when c is outside the segment or no candidate.
    const PrimeC* find(qint64 c) const;

private:
    void groupByWheel();

    quint64 m_number = ~quint64(0);
    qint64 m_low = 0;
    quint64 m_tested = 0;
    std::vector<PrimeC> m_primeCs; // ascending c
    std::vector<quint64> m_isCandidate; // bit c - low: a quick no before the search
    std::array<quint32, kWheel + 1> m_wheelStart{};
    std::vector<quint32> m_byWheel;
};

} // namespace qimtara::hunt
