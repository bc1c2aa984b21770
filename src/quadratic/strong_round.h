// The heart of a strong-probable-prime (Miller-Rabin) round, for any Montgomery arithmetic: the
// 32-bit test and the 64-bit one differ only in their word and how they enter the form.
#pragma once

namespace qimtara::quadratic {

// With n - 1 = d * 2^s (d odd) and every value in Montgomery form: true when base^d is 1 or n - 1,
// or one of the next s - 1 squarings gives n - 1; false means base proves n composite.
template <typename Montgomery, typename Word>
bool strongRound(const Montgomery& mont, Word one, Word minusOne, Word base, Word d, int s)
{
    Word x = one;
    Word power = base;
    for (Word e = d; e != 0; e >>= 1) {
        if (e & 1u)
            x = mont.multiply(x, power);
        power = mont.multiply(power, power);
    }
    if (x == one || x == minusOne)
        return true;
    for (int r = 1; r < s; ++r) {
        x = mont.multiply(x, x);
        if (x == minusOne)
            return true;
    }
    return false;
}

} // namespace qimtara::quadratic
