// The box a hunt covers: an inclusive range for each of a, b and c in f(n) = a·n² + b·n + c.
#pragma once

#include "quadratic/wide_int.h"

#include <QtGlobal>
#include <optional>

namespace qimtara::hunt {

// The core's 128-bit integers: every value of a 64-bit box fits them.
using quadratic::Int128;
using quadratic::kTwoTo64;
using quadratic::UInt128;

struct CoefficientRange {
    qint64 low = 0;
    qint64 high = 0;

    // How many values the range holds: up to 2^64, hence the wide type.
    UInt128 width() const { return UInt128(Int128(high) - Int128(low) + 1); }
    bool reversed() const { return low > high; }
};

struct HuntBox {
    CoefficientRange a;
    CoefficientRange b;
    CoefficientRange c;
    bool absolute = false; // the run counts n while |f(n)| is prime instead of f(n)
};

// The largest box a hunt accepts: the triple count then fits every counter with room to spare.
inline constexpr quint64 kMaxTriples = quint64(1) << 62;

// The number of (a, b, c) triples of a box whose ranges are in order, or nothing when it
// exceeds kMaxTriples.
std::optional<quint64> tripleCount(const HuntBox& box);

} // namespace qimtara::hunt
