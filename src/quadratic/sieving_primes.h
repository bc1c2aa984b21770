// The primes the quadratic sieve crosses off with, produced in increasing order as it needs them.
#pragma once

#include <QtGlobal>
#include <vector>

namespace qimtara::quadratic {

// Appends to out the primes p with from < p <= to, in increasing order (segmented Eratosthenes).
void appendPrimesBetween(quint32 from, quint32 to, std::vector<quint32>& out);

} // namespace qimtara::quadratic
