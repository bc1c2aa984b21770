// The run of one quadratic f(n) = a·n² + b·n + c: how many n = 0, 1, 2, ... in a row give a
// prime, exactly, for any 64-bit coefficients.
#pragma once

#include "hunt/hunt_row.h"
#include "quadratic/quadratic.h"

namespace qimtara::hunt {

class PrimeTable;

using quadratic::Quadratic;

struct RunLength {
    qint64 run = 0;
    bool overflow = false; // ended at a value the hunt cannot test (2^64 or more)
    qint64 tested = 0; // values whose primality was tested on the way
};

// absolute: count while |f(n)| is prime. knownPrimes: how many leading values the caller has
// already found prime (the scan knows f(0) = c is).
RunLength runOf(const Quadratic& f, bool absolute, const PrimeTable& primes, qint64 knownPrimes = 0);

// The number of different prime values among f(0) .. f(run - 1) (their absolute values with absolute).
qint64 distinctOf(const Quadratic& f, qint64 run, bool absolute);

// The whole row of one triple.
HuntRow evaluateTriple(const Quadratic& f, bool absolute, const PrimeTable& primes);

} // namespace qimtara::hunt
