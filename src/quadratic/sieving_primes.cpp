// Segmented sieve of Eratosthenes over the odd numbers of an interval.
#include "quadratic/sieving_primes.h"

#include "quadratic/wide_int.h"

#include <algorithm>

namespace qimtara::quadratic {
namespace {

constexpr quint64 kSegmentOdds = quint64(1) << 18; // odd numbers per segment: 256 KB of flags

// The odd primes up to limit (at most 2^16 here), by the plain sieve.
std::vector<quint32> oddPrimesUpTo(quint32 limit)
{
    std::vector<bool> composite(limit + 1, false);
    std::vector<quint32> primes;
    for (quint32 p = 3; p <= limit; p += 2) {
        if (composite[p])
            continue;
        primes.push_back(p);
        for (quint64 multiple = quint64(p) * p; multiple <= limit; multiple += quint64(2) * p)
            composite[size_t(multiple)] = true;
    }
    return primes;
}

} // namespace

void appendPrimesBetween(quint32 from, quint32 to, std::vector<quint32>& out)
{
    if (to <= from)
        return;
    if (from < 2 && to >= 2)
        out.push_back(2);
    const std::vector<quint32> base = oddPrimesUpTo(quint32(isqrt64(to)));
    std::vector<char> composite;
    // Odd numbers first + 2i for i = 0..; first is the smallest odd number above from (and above 1).
    for (quint64 first = std::max<quint64>(from + 1 + (from % 2 == 1 ? 1 : 0), 3); first <= to;
         first += 2 * kSegmentOdds) {
        const quint64 last = std::min<quint64>(to, first + 2 * (kSegmentOdds - 1));
        const quint64 odds = (last - first) / 2 + 1;
        composite.assign(size_t(odds), 0);
        for (quint32 p : base) {
            const quint64 square = quint64(p) * p;
            if (square > last)
                break;
            // The first odd multiple of p at or after max(first, p^2).
            quint64 multiple = std::max(square, (first + p - 1) / p * p);
            if (multiple % 2 == 0)
                multiple += p;
            for (; multiple <= last; multiple += 2 * quint64(p))
                composite[size_t((multiple - first) / 2)] = 1;
        }
        for (quint64 i = 0; i < odds; ++i) {
            if (!composite[size_t(i)])
                out.push_back(quint32(first + 2 * i));
        }
    }
}

} // namespace qimtara::quadratic
