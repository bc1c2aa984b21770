// One result of a hunt: a triple, the length of its run of primes and how many primes it holds.
#pragma once

#include <QtGlobal>

namespace qimtara::hunt {

struct HuntRow {
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
    qint64 run = 0; // consecutive n = 0, 1, 2, ... giving a prime
    qint64 distinct = 0; // different prime values among them
    bool overflow = false; // the run ended at a value of 2^64 or more, which is not tested

    friend bool operator==(const HuntRow&, const HuntRow&) = default;
};

// The ranking: longer runs first, then more distinct primes, then a, b, c ascending. A total
// order on distinct triples, so the best K of a box do not depend on the order of the work.
inline bool ranksBefore(const HuntRow& x, const HuntRow& y)
{
    if (x.run != y.run)
        return x.run > y.run;
    if (x.distinct != y.distinct)
        return x.distinct > y.distinct;
    if (x.a != y.a)
        return x.a < y.a;
    if (x.b != y.b)
        return x.b < y.b;
    return x.c < y.c;
}

} // namespace qimtara::hunt
