// The primes a quadratic's sieve crosses off with, each with the roots of f modulo it, in
// increasing order and grown as a sieve needs them. One table, once grown, can serve the sieves
// of many ranges at once (it is then only read).
#pragma once

#include "quadratic/quadratic.h"

#include <QtGlobal>
#include <vector>

namespace qimtara::quadratic {

class SievingRoots {
public:
    // A prime q with one root (first == second) or two; primes with no root are not kept.
    struct Entry {
        quint32 q;
        quint32 first;
        quint32 second;
    };

    explicit SievingRoots(const Quadratic& f);

    const Quadratic& polynomial() const { return m_f; }
    // Every prime up to bound() is accounted for.
    quint32 bound() const { return m_bound; }
    void extendTo(quint32 bound);
    const std::vector<Entry>& entries() const { return m_entries; }
    // The smallest prime up to bound() that divides every value of f, or 0 when none does.
    quint32 dividingAll() const { return m_dividingAll; }

private:
    Quadratic m_f;
    quint32 m_bound = 1;
    quint32 m_dividingAll = 0;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_newPrimes;
};

} // namespace qimtara::quadratic
