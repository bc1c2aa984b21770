// The Bateman-Horn constant of a quadratic: C = Π over primes q of (1 - ω(q)/q) / (1 - 1/q), where
// ω(q) is the number of roots of f modulo q. The prediction of the density multiplies it.
#pragma once

#include "pictures/quadratic.h"

#include <QtGlobal>
#include <optional>

namespace qimtara::pictures {

struct BatemanHornConstant {
    double value = 0;
    // True when the value is good to at least six significant digits; false for the few
    // discriminants too large for the fast route, whose value is the plain product over the primes
    // below kPlainProductBound (about three digits).
    bool precise = true;
};

constexpr quint32 kPlainProductBound = 20'000'000;

// The number of roots of f modulo the prime q.
quint64 rootCount(const Quadratic& f, quint64 q);

// C for a quadratic or linear f; a constant f has none (0 is returned). A reducible quadratic
// (square discriminant), or one with a fixed prime divisor, gives 0: it takes prime values only
// finitely often.
BatemanHornConstant batemanHornConstant(const Quadratic& f);

// L(1, χ) for the Kronecker character of a fundamental discriminant, by the rapidly converging
// series in erfc and E1; terms beyond termLimit are not taken (the result is then empty).
std::optional<double> lValueAtOne(qint64 fundamental, quint64 termLimit);

} // namespace qimtara::pictures
