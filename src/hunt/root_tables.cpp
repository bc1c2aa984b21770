// Fills the first-root tables from the core's roots modulo q: the smaller of the two roots, or 0
// when q divides every value.
#include "hunt/root_tables.h"

#include "quadratic/modular_roots.h"

#include <algorithm>

namespace qimtara::hunt {

const RootTables& RootTables::instance()
{
    static const RootTables tables;
    return tables;
}

RootTables::RootTables()
{
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index)
        m_blocks[index] = std::vector<Block>(kFilterPrimes[index]);
}

void RootTables::fill(Block& block, unsigned q, unsigned a)
{
    block.rows.assign(std::size_t(q) * q, kNoRoot);
    for (unsigned b = 0; b < q; ++b) {
        for (unsigned c = 0; c < q; ++c) {
            const quadratic::RootsModulo roots = quadratic::rootsModulo({qint64(a), qint64(b), qint64(c)}, q);
            quint8& first = block.rows[std::size_t(b) * q + c];
            if (roots.everyResidue)
                first = 0;
            else if (roots.count > 0)
                first = quint8(*std::min_element(roots.root, roots.root + roots.count));
        }
    }
}

const quint8* RootTables::firstRoots(int index, quint8 aResidue, quint8 bResidue) const
{
    const unsigned q = kFilterPrimes[std::size_t(index)];
    Block& block = m_blocks[std::size_t(index)][aResidue];
    std::call_once(block.filled, fill, std::ref(block), q, unsigned(aResidue));
    return block.rows.data() + std::size_t(bResidue) * q;
}

} // namespace qimtara::hunt
