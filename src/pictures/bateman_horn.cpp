// The constant by the usual acceleration: the product's slowly converging part is
// Π_q (1 - χ(q)/q) = 1 / L(1, χ) for the Kronecker character of the discriminant D = b² - 4ac, so
//   C = Π_q (1 - ω(q)/q) / ((1 - 1/q)(1 - χ(q)/q)) / L(1, χ),
// where each factor of the new product is 1 + O(1/q²). L(1, χ) comes from the fast series for
// the fundamental discriminant D₀ (D = D₀·f²); the product is taken over the primes up to
// kSmallPrimeBound, and its tail beyond them changes the value by less than 1/(B ln B) ≈ 2·10⁻⁸.
#include "pictures/bateman_horn.h"

#include "pictures/prime_sieve.h"
#include "pictures/quadratic_character.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace qimtara::pictures {
namespace {

constexpr quint32 kSmallPrimeBound = 3'000'000;
// Terms of the L series: some 3.8·√|D₀| of them, so D₀ up to about 10^12.
constexpr quint64 kSeriesTermLimit = 4'000'000;

const std::vector<quint32>& smallPrimes()
{
    static const std::vector<quint32> primes = PrimeSieve(kSmallPrimeBound).primes();
    return primes;
}

qint64 residue(qint64 value, quint64 q)
{
    return qint64(((Int128(value) % Int128(q)) + Int128(q)) % Int128(q));
}

double factorOf(const Quadratic& f, quint64 q, Int128 fundamental)
{
    const double qd = double(q);
    const double omega = double(rootCount(f, q));
    const double chi = kroneckerSymbol(fundamental, q);
    return (1 - omega / qd) / ((1 - 1 / qd) * (1 - chi / qd));
}

quint64 gcd3(const Quadratic& f)
{
    const auto absolute = [](qint64 v) { return v < 0 ? 0 - quint64(v) : quint64(v); };
    return std::gcd(std::gcd(absolute(f.a), absolute(f.b)), absolute(f.c));
}

// A linear f = b·n + c: ω(q) = 1 except at the primes of b, so C = |b| / φ(|b|) when b and c are
// coprime. A pair of primes of b above the trial bound is left out (under 10⁻⁶ of the value).
BatemanHornConstant linearConstant(const Quadratic& f)
{
    if (gcd3(f) > 1)
        return {0, true};
    double value = 1;
    const Int128 b = f.b;
    for (const quint32 q : smallPrimes()) {
        if (b % q == 0)
            value *= double(q) / double(q - 1);
    }
    for (const quint64 q : largePrimeFactors(b, smallPrimes()).primes)
        value *= double(q) / double(q - 1);
    return {value, true};
}

// The plain product over the primes below kPlainProductBound: for discriminants beyond the fast route.
BatemanHornConstant plainProduct(const Quadratic& f)
{
    double value = 1;
    for (const quint32 q : PrimeSieve(kPlainProductBound).primes())
        value *= (1 - double(rootCount(f, q)) / q) / (1 - 1.0 / q);
    return {value, false};
}

} // namespace

quint64 rootCount(const Quadratic& f, quint64 q)
{
    if (q == 2) {
        const bool zeroAtEven = f.c % 2 == 0;
        const bool zeroAtOdd = (Int128(f.a) + f.b + f.c) % 2 == 0;
        return quint64(zeroAtEven) + quint64(zeroAtOdd);
    }
    const qint64 a = residue(f.a, q), b = residue(f.b, q), c = residue(f.c, q);
    if (a == 0) {
        if (b != 0)
            return 1;
        return c == 0 ? q : 0;
    }
    // The symbol needs the discriminant modulo q only, which keeps it exact for any coefficients.
    using quadratic::UInt128;
    const UInt128 m = q;
    const UInt128 square = UInt128(quint64(b)) * quint64(b) % m;
    const UInt128 product = UInt128(quint64(a)) * quint64(c) % m * 4 % m;
    const Int128 discriminant = Int128((square + m - product) % m);
    return quint64(qint64(1) + kroneckerSymbol(discriminant, q));
}

std::optional<double> lValueAtOne(qint64 fundamental, quint64 termLimit)
{
    using std::numbers::pi;
    const double k = std::fabs(double(fundamental));
    // erfc(x) and E1(x²) fall below e^-x²; x² = πn²/k above 45 leaves nothing of weight.
    const auto terms = quint64(std::ceil(std::sqrt(45 * k / pi))) + 1;
    if (terms > termLimit)
        return std::nullopt;
    const double rootK = std::sqrt(k);
    double sum = 0;
    for (quint64 n = 1; n <= terms; ++n) {
        const int chi = kroneckerSymbol(fundamental, n);
        if (chi == 0)
            continue;
        const double nd = double(n);
        const double x2 = pi * nd * nd / k;
        const double term = fundamental < 0 ? pi / rootK * std::erfc(std::sqrt(x2)) + std::exp(-x2) / nd
                                            : std::erfc(std::sqrt(x2)) / nd - std::expint(-x2) / rootK;
        sum += chi * term;
    }
    return sum;
}

BatemanHornConstant batemanHornConstant(const Quadratic& f)
{
    if (f.isConstant())
        return {0, true};
    if (f.a == 0)
        return linearConstant(f);
    // b² - 4ac reaches 2^128 for the largest coefficients: beyond 128 bits, the product itself.
    Int128 square = 0, product = 0, discriminant = 0;
    if (__builtin_mul_overflow(Int128(f.a), Int128(f.c), &product)
        || __builtin_mul_overflow(product, Int128(4), &product)
        || __builtin_mul_overflow(Int128(f.b), Int128(f.b), &square)
        || __builtin_sub_overflow(square, product, &discriminant))
        return gcd3(f) > 1 ? BatemanHornConstant{0, true} : plainProduct(f);
    if (isPerfectSquare(discriminant) || gcd3(f) > 1)
        return {0, true};
    const std::optional<DiscriminantSplit> split = splitDiscriminant(discriminant, smallPrimes());
    const bool small
        = split && split->fundamental > -(Int128(1) << 62) && split->fundamental < (Int128(1) << 62);
    const std::optional<double> lValue
        = small ? lValueAtOne(qint64(split->fundamental), kSeriesTermLimit) : std::nullopt;
    if (!lValue)
        return plainProduct(f);
    double value = 1 / *lValue;
    for (const quint32 q : smallPrimes())
        value *= factorOf(f, q, split->fundamental);
    // The primes above the bound whose factor is not 1 + O(1/q²): those of a and of the conductor.
    // A pair of primes of a above the bound is left out (under 10⁻⁶ of the value).
    std::vector<quint64> large = largePrimeFactors(f.a, smallPrimes()).primes;
    large.insert(large.end(), split->largeConductorPrimes.begin(), split->largeConductorPrimes.end());
    std::sort(large.begin(), large.end());
    large.erase(std::unique(large.begin(), large.end()), large.end());
    for (const quint64 q : large)
        value *= factorOf(f, q, split->fundamental);
    return {value, true};
}

} // namespace qimtara::pictures
