// The wheel of 2·3·5·7 = 210: the residue of c modulo 210 stands for its residues modulo the first
// four filter primes at once, so a tile can visit only the c whose residues survive all four.
#pragma once

#include "hunt/root_tables.h"

namespace qimtara::hunt {

inline constexpr int kWheelPrimeCount = 4; // the first four of kFilterPrimes
inline constexpr int kWheel = 2 * 3 * 5 * 7;

static_assert(kFilterPrimes[0] == 2 && kFilterPrimes[1] == 3 && kFilterPrimes[2] == 5
              && kFilterPrimes[3] == 7);

// The residue modulo 210 of a value with these residues modulo 2, 3, 5 and 7.
int wheelResidue(int r2, int r3, int r5, int r7);

} // namespace qimtara::hunt
