// Exact primality of the values a quadratic reaches: proven below 2^64, and beyond, the strong
// probable-prime test of Baillie, Pomerance, Selfridge and Wagstaff (BPSW), for which no
// counterexample is known.
#pragma once

#include "quadratic/wide_int.h"

#include <QtGlobal>

namespace qimtara::quadratic {

enum class Primality {
    Composite, // proven: 0, 1 and every composite
    Prime, // proven
    ProbablePrime, // beyond 2^64, passed BPSW
};

// Exact for every 64-bit value: below 2^32 the strong rounds to the bases 2, 7 and 61 (no composite
// below 4,759,123,141 passes them); above, BPSW, which every composite below 2^64 fails (the
// base-2 strong pseudoprimes below 2^64 are all listed, and none passes the strong Lucas test).
bool isPrime64(quint64 value);

// The Jacobi symbol (a / m) for an odd m, by the binary algorithm.
int jacobi(quint64 a, quint64 m);

// Any value below 2^127: Prime or Composite below 2^64, ProbablePrime or Composite beyond.
Primality primalityOf(UInt128 value);

} // namespace qimtara::quadratic
