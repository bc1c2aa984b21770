// The table of sieving primes and their roots: Eratosthenes for the primes, then the roots of each.
#include "quadratic/sieving_roots.h"

#include "quadratic/modular_roots.h"
#include "quadratic/sieving_primes.h"

namespace qimtara::quadratic {

SievingRoots::SievingRoots(const Quadratic& f)
    : m_f(f)
{
}

void SievingRoots::extendTo(quint32 bound)
{
    if (bound <= m_bound)
        return;
    m_newPrimes.clear();
    appendPrimesBetween(m_bound, bound, m_newPrimes);
    for (quint32 q : m_newPrimes) {
        const RootsModulo roots = rootsModulo(m_f, q);
        if (roots.everyResidue && m_dividingAll == 0)
            m_dividingAll = q;
        if (roots.count > 0)
            m_entries.push_back({q, roots.root[0], roots.root[roots.count - 1]});
    }
    m_bound = bound;
    m_newPrimes = {};
}

} // namespace qimtara::quadratic
