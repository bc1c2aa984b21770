// Where small primes first divide a quadratic: for a prime q, f(n) mod q depends only on a, b and c
// mod q, so one table per q answers, for every triple at once, the first n at which q | f(n).
#pragma once

#include <QtGlobal>
#include <array>
#include <vector>

namespace qimtara::hunt {

inline constexpr std::array<quint8, 11> kFilterPrimes{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31};
inline constexpr int kFilterPrimeCount = int(kFilterPrimes.size());

// No n in 0 .. q - 1 makes q divide f(n) (and so no n at all: the residues repeat with period q).
inline constexpr quint8 kNoRoot = 0xFF;

// The residue of a signed value modulo a small prime, in 0 .. q - 1.
inline quint8 residue(qint64 value, quint8 q)
{
    const qint64 r = value % q;
    return quint8(r < 0 ? r + q : r);
}

class RootTables {
public:
    // Built once, on first use (about 80 KiB).
    static const RootTables& instance();

    // For the prime kFilterPrimes[index] = q and the residues of a and b: a row indexed by
    // c mod q giving the first n >= 0 with q | a·n² + b·n + c, or kNoRoot.
    const quint8* firstRoots(int index, quint8 aResidue, quint8 bResidue) const
    {
        return m_roots.data() + rowStart(index, aResidue, bResidue);
    }

private:
    RootTables();

    std::size_t rowStart(int index, quint8 aResidue, quint8 bResidue) const
    {
        const quint8 q = kFilterPrimes[std::size_t(index)];
        return m_offsets[std::size_t(index)] + (std::size_t(aResidue) * q + bResidue) * q;
    }

    std::vector<quint8> m_roots;
    std::array<std::size_t, kFilterPrimes.size()> m_offsets{};
};

} // namespace qimtara::hunt
