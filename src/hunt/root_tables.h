// Where small primes first divide a quadratic: for a prime q, f(n) mod q depends only on a, b and c
// mod q, so one table per q answers, for every triple at once, the first n at which q | f(n).
#pragma once

#include <QtGlobal>
#include <array>
#include <mutex>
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
    static const RootTables& instance();

    // For the prime kFilterPrimes[index] = q and the residues of a and b: a row indexed by
    // c mod q giving the first n >= 0 with q | a·n² + b·n + c, or kNoRoot. Thread-safe; the rows
    // for one residue of a are filled on first use (a hunt rarely meets every residue of a).
    const quint8* firstRoots(int index, quint8 aResidue, quint8 bResidue) const;

private:
    struct Block {
        std::once_flag filled;
        std::vector<quint8> rows; // q rows (one per b mod q) of q entries (one per c mod q)
    };

    RootTables();
    static void fill(Block& block, unsigned q, unsigned a);

    // For each filter prime, one block per residue of a: a cache, filled from const lookups.
    mutable std::array<std::vector<Block>, kFilterPrimes.size()> m_blocks;
};

} // namespace qimtara::hunt
