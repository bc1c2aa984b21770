// Fills the first-root tables: for each b mod q, walk n down from q - 1 to 0 so that the smallest
// n is the one left for each residue of c.
#include "hunt/root_tables.h"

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
        quint8* row = block.rows.data() + std::size_t(b) * q;
        for (unsigned n = q; n-- > 0;) {
            const unsigned g = (a * n * n + b * n) % q; // q | g + c when c = -g mod q
            row[(q - g) % q] = quint8(n);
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
