// Fills the first-root tables: for each q, a mod q and b mod q, walk n down from q - 1 to 0 so that
// the smallest n is the one left for each residue of c.
#include "hunt/root_tables.h"

namespace qimtara::hunt {

const RootTables& RootTables::instance()
{
    static const RootTables tables;
    return tables;
}

RootTables::RootTables()
{
    std::size_t size = 0;
    for (std::size_t index = 0; index < kFilterPrimes.size(); ++index) {
        m_offsets[index] = size;
        size += std::size_t(kFilterPrimes[index]) * kFilterPrimes[index] * kFilterPrimes[index];
    }
    m_roots.assign(size, kNoRoot);
    for (int index = 0; index < kFilterPrimeCount; ++index) {
        const unsigned q = kFilterPrimes[std::size_t(index)];
        for (unsigned a = 0; a < q; ++a) {
            for (unsigned b = 0; b < q; ++b) {
                quint8* row = m_roots.data() + rowStart(index, quint8(a), quint8(b));
                for (unsigned n = q; n-- > 0;) {
                    const unsigned g = (a * n * n + b * n) % q; // q | g + c when c = -g mod q
                    row[(q - g) % q] = quint8(n);
                }
            }
        }
    }
}

} // namespace qimtara::hunt
