// Primality of the values a hunt meets: most are small, and a table answers those in one look-up.
#pragma once

#include <QtGlobal>
#include <vector>

namespace qimtara::hunt {

class PrimeTable {
public:
    // Values below this are looked up; the table holds one bit per odd value (8 KiB, built in well
    // under a millisecond, which matters to a short hunt's whole process).
    static constexpr quint64 kLimit = quint64(1) << 17;

    // Built once, on first use, by a sieve.
    static const PrimeTable& instance();

    // Exact for every 64-bit value: the table below kLimit, the core's isPrime64 from there on.
    bool isPrime(quint64 value) const
    {
        if (value >= kLimit)
            return isLargePrime(value);
        if (value % 2 == 0)
            return value == 2;
        return (m_oddBits[value >> 7] >> ((value >> 1) & 63)) & 1u;
    }

private:
    PrimeTable();
    static bool isLargePrime(quint64 value);

    std::vector<quint64> m_oddBits; // bit (v >> 1) set when the odd value v is prime
};

} // namespace qimtara::hunt
