// Roots of a n^2 + b n + c modulo a prime q, in Montgomery arithmetic for the odd primes.
#include "quadratic/modular_roots.h"

#include "quadratic/montgomery32.h"

#include <array>
#include <iterator>

namespace qimtara::quadratic {
namespace {

// Below this, trying every residue is cheaper than any formula and covers q = 2.
constexpr quint32 kTryEveryResidueBelow = 64;

RootsModulo rootsByTrying(const Quadratic& f, quint32 q)
{
    const quint64 a = residue(f.a, q), b = residue(f.b, q), c = residue(f.c, q);
    RootsModulo roots;
    int found = 0;
    for (quint64 r = 0; r < q; ++r) {
        if ((a * r * r + b * r + c) % q == 0) {
            if (found < 2)
                roots.root[found] = quint32(r);
            ++found;
        }
    }
    // Only a polynomial that vanishes everywhere modulo q has more roots than its degree.
    if (quint32(found) == q || found > 2)
        roots.everyResidue = true;
    else
        roots.count = found;
    return roots;
}

quint32 inverse(const Montgomery32& m, quint32 x) { return m.power(x, m.modulus() - 2); }

struct SmallPrimeSquares {
    quint32 z;
    quint64 squares; // bit r set when r is a non-zero square modulo z
};

constexpr auto kSmallPrimeSquares = [] {
    constexpr quint32 primes[] = {3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53, 59, 61};
    std::array<SmallPrimeSquares, std::size(primes)> table{};
    for (size_t i = 0; i < table.size(); ++i) {
        table[i].z = primes[i];
        for (quint64 r = 1; r < primes[i]; ++r)
            table[i].squares |= quint64(1) << (r * r % primes[i]);
    }
    return table;
}();

// A non-square modulo q = 1 mod 8 (2 never is one). For q = 1 mod 4 reciprocity gives
// (z/q) = (q/z), read from the squares modulo the small prime z; Euler's criterion past them.
quint32 nonSquare(const Montgomery32& m)
{
    const quint32 q = m.modulus();
    for (const SmallPrimeSquares& small : kSmallPrimeSquares) {
        if (!((small.squares >> (q % small.z)) & 1u))
            return m.toForm(small.z);
    }
    const quint32 minusOne = m.negate(m.one());
    for (quint32 z = 67;; z += 2) {
        if (m.power(m.toForm(z), (q - 1) / 2) == minusOne)
            return m.toForm(z);
    }
}

// Tonelli-Shanks for q = 1 mod 8, d a non-zero residue in Montgomery form; false when d is no
// square, which the first search for the order of t reveals.
bool squareRootTonelliShanks(const Montgomery32& m, quint32 d, quint32& root)
{
    const quint32 q = m.modulus();
    const quint32 one = m.one();
    quint32 oddPart = q - 1;
    int order = 0;
    while (oddPart % 2 == 0) {
        oddPart /= 2;
        ++order;
    }
    const quint32 w = m.power(d, (oddPart - 1) / 2);
    quint32 r = m.multiply(d, w); // d^((Q+1)/2)
    quint32 t = m.multiply(r, w); // d^Q
    quint32 c = 0; // z^Q, found once needed
    while (t != one) {
        int i = 0;
        for (quint32 square = t; square != one; square = m.multiply(square, square))
            ++i;
        if (i == order)
            return false; // d^((q-1)/2) = -1
        if (c == 0)
            c = m.power(nonSquare(m), oddPart);
        quint32 b = c;
        for (int step = 0; step < order - i - 1; ++step)
            b = m.multiply(b, b);
        order = i;
        c = m.multiply(b, b);
        t = m.multiply(t, c);
        r = m.multiply(r, b);
    }
    root = r;
    return true;
}

// A square root of d (Montgomery form) modulo an odd prime; false when d is no square.
bool squareRoot(const Montgomery32& m, quint32 d, quint32& root)
{
    const quint32 q = m.modulus();
    if (q % 4 == 3) {
        root = m.power(d, (q + 1) / 4);
    } else if (q % 8 == 5) { // Atkin: one power as well
        const quint32 twoD = m.add(d, d);
        const quint32 t = m.power(twoD, (q - 5) / 8);
        const quint32 i = m.multiply(twoD, m.multiply(t, t));
        root = m.multiply(m.multiply(d, t), m.subtract(i, m.one()));
    } else {
        return squareRootTonelliShanks(m, d, root);
    }
    return m.multiply(root, root) == d; // false exactly when d is no square
}

} // namespace

quint32 residue(qint64 value, quint32 q)
{
    const qint64 r = value % qint64(q);
    return quint32(r < 0 ? r + q : r);
}

RootsModulo rootsModulo(const Quadratic& f, quint32 q)
{
    if (q < kTryEveryResidueBelow)
        return rootsByTrying(f, q);
    const Montgomery32 m(q);
    const quint32 a = m.toForm(residue(f.a, q));
    const quint32 b = m.toForm(residue(f.b, q));
    const quint32 c = m.toForm(residue(f.c, q));
    RootsModulo roots;
    if (a == 0) { // a line modulo q
        if (b == 0)
            roots.everyResidue = c == 0;
        else // -c / b; for b = +-1, the usual slope, no power is needed
            roots.root[roots.count++] = f.b == 1 ? (q - residue(f.c, q)) % q
                : f.b == -1                      ? residue(f.c, q)
                                                 : m.fromForm(m.multiply(m.negate(c), inverse(m, b)));
        return roots;
    }
    const quint32 discriminant = m.subtract(m.multiply(b, b), m.multiply(m.toForm(4), m.multiply(a, c)));
    quint32 s = 0;
    if (discriminant != 0 && !squareRoot(m, discriminant, s))
        return roots;
    // 1 / 2a; for a = +-1, the usual leading coefficient, that is +-(q + 1) / 2 without a power.
    const quint32 halfInverse = f.a == 1 ? m.toForm((q + 1) / 2)
        : f.a == -1                      ? m.toForm((q - 1) / 2)
                                         : inverse(m, m.add(a, a));
    roots.root[roots.count++] = m.fromForm(m.multiply(m.subtract(s, b), halfInverse));
    if (s != 0)
        roots.root[roots.count++] = m.fromForm(m.multiply(m.subtract(m.negate(b), s), halfInverse));
    return roots;
}

} // namespace qimtara::quadratic
