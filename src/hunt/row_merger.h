// The best K rows of several hunts' outputs, in memory that follows K: a triple given twice counts
// once, and a row that would rank is first checked against its own triple, so that a row no hunt
// gives (a constant, a made-up run) or a triple with two different rows is refused.
#pragma once

#include "hunt/top_list.h"

#include <QHash>
#include <QHashFunctions>
#include <QString>
#include <functional>

namespace qimtara::hunt {

// Where a row was read: the index of its file among the inputs, and its line.
struct RowPlace {
    int file = 0;
    qint64 line = 0;
};

class RowMerger {
public:
    explicit RowMerger(qsizetype top);

    // An empty text when the row was taken (or dropped as ranking too low); otherwise why it is
    // refused, naming here and, for a triple given two rows, where the other came from, in the
    // words of fileName (the name of a file by its index).
    QString add(const HuntRow& row, RowPlace here, const std::function<QString(int)>& fileName);

    std::vector<HuntRow> ranked() const { return m_best.ranked(); }
    // The triples held to tell a duplicate: at most K, whatever the inputs.
    qsizetype triplesHeld() const { return m_kept.size(); }

private:
    struct Triple {
        qint64 a, b, c;
        friend bool operator==(const Triple&, const Triple&) = default;
        friend size_t qHash(const Triple& triple, size_t seed)
        {
            return qHashMulti(seed, triple.a, triple.b, triple.c);
        }
    };
    struct Kept {
        HuntRow row;
        RowPlace place;
    };

    TopList m_best;
    QHash<Triple, Kept> m_kept; // the triples of m_best: the only duplicates that could rank
};

// The run and distinct primes of the row's triple counted again, plainly and by absolute value
// (an output does not say which its hunt counted): whether the row is one of the two.
bool rowIsExact(const HuntRow& row);

} // namespace qimtara::hunt
