// The tests' own primality, independent of the core's: plain Miller-Rabin with the bases proven for
// 64 bits (Jim Sinclair's set), products reduced by the 128-bit % of the compiler.
#pragma once

#include "quadratic/wide_int.h"

#include <QtGlobal>

namespace reference {

using qimtara::quadratic::UInt128;

inline quint64 powerModulo(quint64 base, quint64 exponent, quint64 n)
{
    UInt128 result = 1, power = base % n;
    for (; exponent != 0; exponent >>= 1, power = power * power % n) {
        if (exponent & 1u)
            result = result * power % n;
    }
    return quint64(result);
}

inline bool isPrime64(quint64 n)
{
    if (n < 2)
        return false;
    for (quint64 p : {2u, 3u, 5u, 7u, 11u, 13u, 17u, 19u, 23u, 29u, 31u, 37u}) {
        if (n % p == 0)
            return n == p;
    }
    quint64 d = n - 1;
    int s = 0;
    for (; d % 2 == 0; d /= 2)
        ++s;
    for (quint64 base : {2ull, 325ull, 9375ull, 28178ull, 450775ull, 9780504ull, 1795265022ull}) {
        quint64 x = powerModulo(base, d, n);
        if (base % n == 0 || x == 1 || x == n - 1)
            continue;
        bool composite = true;
        for (int r = 1; r < s && composite; ++r) {
            x = quint64(UInt128(x) * x % n);
            composite = x != n - 1;
        }
        if (composite)
            return false;
    }
    return true;
}

} // namespace reference
