// The reference the hunt is held against: every triple of the box, each f(n) computed afresh from
// its formula, tested with IsPrime64, the rows sorted by the ranking's own definition. No pruning.
#pragma once

#include "hunt/hunt_box.h"
#include "hunt/hunt_row.h"
#include "primes/prime64.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

namespace qimtara::hunt_test {

using qimtara::hunt::HuntBox;
using qimtara::hunt::HuntRow;
using qimtara::hunt::Int128;
using qimtara::hunt::UInt128;

inline HuntRow naiveRow(qint64 a, qint64 b, qint64 c, bool absolute)
{
    HuntRow row{a, b, c, 0, 0, false};
    std::set<quint64> primes;
    for (Int128 n = 0;; ++n) {
        Int128 value = Int128(a) * n * n + Int128(b) * n + c;
        if (absolute && value < 0)
            value = -value;
        if (value < 0)
            break;
        if (UInt128(value) >= UInt128(1) << 64) {
            row.overflow = true;
            break;
        }
        if (!qimtara::primes::IsPrime64(quint64(value)))
            break;
        primes.insert(quint64(value));
        ++row.run;
    }
    row.distinct = qint64(primes.size());
    return row;
}

// Longest run, then most distinct primes, then a, b, c ascending.
inline auto rankKey(const HuntRow& row)
{
    return std::make_tuple(-row.run, -row.distinct, row.a, row.b, row.c);
}

inline std::vector<HuntRow> naiveHunt(const HuntBox& box, std::size_t top)
{
    std::vector<HuntRow> rows;
    for (qint64 a = box.a.low;; ++a) {
        for (qint64 b = box.b.low;; ++b) {
            for (qint64 c = box.c.low; a != 0 || b != 0; ++c) {
                rows.push_back(naiveRow(a, b, c, box.absolute));
                if (c == box.c.high)
                    break;
            }
            if (b == box.b.high)
                break;
        }
        if (a == box.a.high)
            break;
    }
    std::sort(rows.begin(), rows.end(),
              [](const HuntRow& x, const HuntRow& y) { return rankKey(x) < rankKey(y); });
    rows.resize(std::min(rows.size(), top));
    return rows;
}

} // namespace qimtara::hunt_test
