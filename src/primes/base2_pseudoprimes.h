// The table of base-2 strong pseudoprimes that IsPrime consults after its single Miller-Rabin round.
#pragma once

#include <QtGlobal>
#include <array>

namespace qimtara::primes {

inline constexpr std::size_t kBase2PseudoprimeCount = 2127;

// In increasing order.
extern const std::array<quint32, kBase2PseudoprimeCount> kBase2Pseudoprimes;

} // namespace qimtara::primes
