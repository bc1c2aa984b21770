// The primes the incremental search has found (t), in increasing order, held as the halves of
// the gaps between them: one byte a prime, with the exact value of every 128th prime kept
// beside them. Gaps that don't fit a byte (the odd gap from 2 to 3, and gaps above 510, which
// first occur beyond 3 * 10^11) are kept aside, so every 64-bit prime is held exactly.
#pragma once

#include "platform/chunked_array.h"
#include "platform/line_store.h"

#include <QtGlobal>
#include <utility>
#include <vector>

namespace qimtara::primes {

class PrimeTable : public LineSource {
public:
    PrimeTable(); // one element: 2

    qsizetype size() const override { return m_halfGaps.size(); }
    quint64 at(qsizetype index) const;
    quint64 back() const { return m_last; }

    // Appends a prime above back(). Throws std::bad_alloc, changing nothing, when memory runs out.
    void append(quint64 prime);
    // After this, the next append allocates nothing.
    void reserveOne();

    // The decimal text of element index: the line the list box shows for it.
    QStringView line(qsizetype index, QString& scratch) const override;
    qsizetype memoryBytes() const override;

    std::vector<qint64> toVector() const;

private:
    static constexpr qsizetype kMarkEvery = 128;

    quint64 gapBefore(qsizetype index) const;

    ChunkedArray<quint8> m_halfGaps; // element i >= 1: (t[i] - t[i-1]) / 2, or 0 for a gap kept aside
    ChunkedArray<quint64, 8192> m_marks; // t[0], t[128], t[256], ...
    std::vector<std::pair<qsizetype, quint64>> m_wideGaps; // (i, t[i] - t[i-1]), in increasing i
    quint64 m_last = 2;
};

} // namespace qimtara::primes
