// The 128-bit integers the hunt computes f(n) in, so that no value of a 64-bit box can overflow.
#pragma once

namespace qimtara::hunt {

__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;

// 2^64: the first value a hunt cannot test for primality.
inline constexpr UInt128 kTwoTo64 = UInt128(1) << 64;

} // namespace qimtara::hunt
