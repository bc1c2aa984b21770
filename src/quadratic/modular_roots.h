// The roots of a quadratic modulo a prime: the residues of n whose values that prime divides.
#pragma once

#include "quadratic/quadratic.h"

#include <QtGlobal>

namespace qimtara::quadratic {

struct RootsModulo {
    int count = 0; // distinct residues, 0 to 2
    quint32 root[2] = {0, 0};
    bool everyResidue = false; // the prime divides every value (count is then 0)
};

// For any prime q below 2^32: square roots by Tonelli-Shanks (or its one-power shortcuts when
// q is 3 mod 4 or 5 mod 8), a prime dividing a handled as a line, small primes by trying each residue.
RootsModulo rootsModulo(const Quadratic& f, quint32 q);

// The residue of value modulo q, in 0..q-1.
quint32 residue(qint64 value, quint32 q);

} // namespace qimtara::quadratic
