// The quadratic sieve against a plain primality test value by value: fixed shapes (lines, constants, common
// factors, values equal to sieving primes, ranges crossing zero and blocks, values beyond the
// sieving bound, out of range) and random coefficients and ranges.
#include "quadratic/modular_roots.h"
#include "quadratic/quadratic_sieve.h"
#include "reference_primality.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

using namespace qimtara::quadratic;

namespace {

constexpr quint64 kAnyMagnitude = ~quint64(0);

// What the sieve must say about f(n), straight from the value and the plain test.
struct Expected {
    bool outOfRange;
    bool prime;
};

Expected expectedAt(const Quadratic& f, qint64 n, const SieveOptions& options)
{
    const Int128 value = f.at(n);
    const UInt128 size = magnitude(value);
    if (size > options.largestMagnitude)
        return {true, false};
    const bool signAllowed = options.absolute || value >= 0;
    return {false, signAllowed && reference::isPrime64(quint64(size))};
}

std::string describe(const Quadratic& f, qint64 n)
{
    return std::to_string(f.a) + " n^2 + " + std::to_string(f.b) + " n + " + std::to_string(f.c)
        + " at n = " + std::to_string(n);
}

// Every n of the range through the block interface, and a count of the primes met.
qint64 checkRange(const Quadratic& f, qint64 first, qint64 last, const SieveOptions& options)
{
    QuadraticSieve sieve(f, first, last, options);
    qint64 expectedNext = first;
    qint64 primes = 0;
    bool done = last < first;
    while (const SieveBlock* block = sieve.next()) {
        EXPECT_FALSE(done) << "a block after the last n";
        EXPECT_EQ(block->first, expectedNext);
        for (quint32 i = 0; i < block->count; ++i) {
            const qint64 n = qint64(quint64(block->first) + i);
            const Expected expected = expectedAt(f, n, options);
            if (block->isOutOfRange(i) != expected.outOfRange || block->isPrime(i) != expected.prime) {
                ADD_FAILURE() << describe(f, n) << ": sieve says prime " << block->isPrime(i)
                              << ", out of range " << block->isOutOfRange(i);
                return primes;
            }
            primes += expected.prime;
        }
        const qint64 blockLast = qint64(quint64(block->first) + block->count - 1);
        done = blockLast == last;
        expectedNext = qint64(quint64(blockLast) + 1);
    }
    EXPECT_TRUE(done) << "the range ended early";
    return primes;
}

struct Shape {
    const char* name;
    Quadratic f;
    qint64 first;
    qint64 last;
    bool absolute;
    quint64 largestMagnitude;
    qint64 primes; // the count where a reference gives it, -1 otherwise
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

class QuadraticSieveShapes : public ::testing::TestWithParam<Shape> { };

TEST_P(QuadraticSieveShapes, AgreesWithAPlainTestAtEveryN)
{
    const Shape& shape = GetParam();
    const qint64 primes
        = checkRange(shape.f, shape.first, shape.last, {shape.absolute, shape.largestMagnitude, 0});
    if (shape.primes >= 0) {
        EXPECT_EQ(primes, shape.primes);
    }
}

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// clang-format off
INSTANTIATE_TEST_SUITE_P(Shapes, QuadraticSieveShapes, ::testing::Values(
    // n^2 + n + 41 is prime for n = 0..39 and for its mirror -40..-1 (Euler).
    Shape{"EulerFirstForty", {1, 1, 41}, -40, 39, false, kAnyMagnitude, 80},
    Shape{"EulerAcrossTwoBlocks", {1, 1, 41}, -140'000, 140'000, false, kAnyMagnitude, -1},
    Shape{"LegendreNegativeStart", {1, -1, 41}, -5'000, 5'000, false, kAnyMagnitude, -1},
    // f(n) = n: every value up to the bound is itself a sieving prime; pi(10^5) = 9592.
    Shape{"IdentityLine", {0, 1, 0}, -1'000, 100'000, false, kAnyMagnitude, 9592},
    Shape{"IdentityLineAbsolute", {0, 1, 0}, -100'000, 100'000, true, kAnyMagnitude, 2 * 9592},
    Shape{"ReversedIdentityAbsolute", {0, -1, 0}, -100'000, 100'000, true, kAnyMagnitude, 2 * 9592},
    Shape{"FallingLine", {0, -6, 1}, -20'000, 20'000, false, kAnyMagnitude, -1},
    Shape{"FallingLineAbsolute", {0, -6, 1}, -20'000, 20'000, true, kAnyMagnitude, -1},
    Shape{"ConstantPrime", {0, 0, 1'000'003}, -10, 300'000, false, kAnyMagnitude, 300'011},
    Shape{"ConstantNegativePrime", {0, 0, -1'000'003}, 0, 1'000, false, kAnyMagnitude, 0},
    Shape{"ConstantNegativePrimeAbsolute", {0, 0, -1'000'003}, 0, 1'000, true, kAnyMagnitude, 1'001},
    Shape{"ConstantComposite", {0, 0, 1'000'001}, 0, 1'000, true, kAnyMagnitude, 0},
    Shape{"ConstantOne", {0, 0, 1}, 0, 100, true, kAnyMagnitude, 0},
    // (n - 2)(n + 2): prime only where a factor is +-1 (n = 3 gives 5, n = 1 gives -3).
    Shape{"DifferenceOfSquares", {1, 0, -4}, -1'000, 1'000, false, kAnyMagnitude, 2},
    Shape{"DifferenceOfSquaresAbsolute", {1, 0, -4}, -1'000, 1'000, true, kAnyMagnitude, 4},
    Shape{"Square", {1, 0, 0}, -1'000, 1'000, true, kAnyMagnitude, 0},
    // 3(n^2 + n + 1): 3 divides every value; prime only where the value is 3 (n = 0, -1).
    Shape{"CommonFactorThree", {3, 3, 3}, -1'000, 1'000, false, kAnyMagnitude, 2},
    Shape{"CommonFactorSixtySeven", {67, 0, 67}, -1'000, 1'000, false, kAnyMagnitude, 1},
    Shape{"EvenEverywhere", {1, 1, 0}, -1'000, 1'000, true, kAnyMagnitude, 2},
    Shape{"OpeningDownward", {-1, 0, 1'000'000}, -3'000, 3'000, false, kAnyMagnitude, -1},
    Shape{"OpeningDownwardAbsolute", {-7, 3, 1'000'000}, -3'000, 3'000, true, kAnyMagnitude, -1},
    Shape{"ValuesNearTwoTo32", {1, 0, 4'294'000'000}, -20'000, 20'000, false, kAnyMagnitude, -1},
    // Values near 10^18 from a few hundred n: the sieve stops far below their square root.
    Shape{"BeyondTheSievingBound", {1'000'003, 0, 1}, 1'000'000, 1'000'600, false, kAnyMagnitude, -1},
    // Sieving primes beyond the block size (values 10^12 over two blocks) travel in buckets.
    Shape{"LargePrimesInBuckets", {1, 1, 41}, 1'000'000, 1'300'000, false, kAnyMagnitude, -1},
    // 2^40 n^2 reaches 2^64 at |n| = 2^12; 2^20 n^2 at |n| = 2^22.
    Shape{"OutOfRangeBothEnds", {qint64(1) << 40, 1, -5}, -5'000, 5'000, false, kAnyMagnitude, -1},
    Shape{"OutOfRangeAbsolute", {-(1 << 20), 7, 5}, -4'195'000, -4'193'000, true, kAnyMagnitude, -1},
    Shape{"SmallLargestMagnitude", {1, 1, -41}, -70'000, 70'000, false, quint64(1) << 31, -1},
    Shape{"TopOfTheRange", {0, 1, 0}, kMax - 3'000, kMax, false, kAnyMagnitude, -1},
    Shape{"BottomOfTheRangeAbsolute", {0, 1, 0}, kMin, kMin + 3'000, true, kAnyMagnitude, -1},
    Shape{"HugeCoefficients", {kMax, kMin, kMax}, -5, 5, true, kAnyMagnitude, -1},
    Shape{"Empty", {1, 1, 41}, 10, 9, false, kAnyMagnitude, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(QuadraticSieve, AgreesWithAPlainTestOnRandomQuadratics)
{
    std::mt19937_64 random(12); // fixed seed: a failure can be replayed
    std::uniform_int_distribution<qint64> a(-60, 60), b(-20'000, 20'000), c(-3'000'000, 3'000'000);
    std::uniform_int_distribution<qint64> start(-100'000, 100'000), length(0, 3'000);
    for (int draw = 0; draw < 300; ++draw) {
        const Quadratic f{draw % 5 == 0 ? 0 : a(random), b(random), c(random)};
        const qint64 first = start(random);
        checkRange(f, first, first + length(random), {draw % 2 == 0, kAnyMagnitude, 0});
        if (testing::Test::HasFailure())
            return;
    }
}

TEST(QuadraticSieve, BitmapHoldsTheBlocksVerdicts)
{
    const Quadratic f{1, 0, -(qint64(1) << 40)};
    const PrimeBitmap bitmap = sieveQuadratic(f, -1'100'000, 1'100'000, {false, kAnyMagnitude, 0});
    EXPECT_EQ(bitmap.size(), 2'200'001u);
    EXPECT_EQ(bitmap.primeWords().size(), 2'200'001u / 64 + 1);
    EXPECT_FALSE(bitmap.anyOutOfRange());
    for (qint64 n = -1'100'000; n <= 1'100'000; n += 997) {
        ASSERT_EQ(bitmap.isPrime(n), expectedAt(f, n, {}).prime) << describe(f, n);
    }
    const PrimeBitmap narrow = sieveQuadratic(f, 1'048'570, 1'048'590, {true, quint64(1) << 20, 0});
    EXPECT_TRUE(narrow.anyOutOfRange());
    for (qint64 n = 1'048'570; n <= 1'048'590; ++n) {
        const Expected expected = expectedAt(f, n, {true, quint64(1) << 20, 0});
        EXPECT_EQ(narrow.isOutOfRange(n), expected.outOfRange) << describe(f, n);
        EXPECT_EQ(narrow.isPrime(n), expected.prime) << describe(f, n);
    }
    EXPECT_EQ(sieveQuadratic(f, 5, 4).size(), 0u);
}

// A sieve over a table another owns (as the density's threads share one) gives the verdicts of a
// sieve with its own, whatever the table's bound, beyond 2^64 too (probable marks included).
TEST(QuadraticSieve, SharedRootsGiveTheSameVerdicts)
{
    for (const Quadratic f : {Quadratic{1, 0, 1}, Quadratic{1'000'000'007, -3, -(qint64(1) << 60)}}) {
        for (const quint32 bound : {1'000u, 70'000u, 600'000u}) {
            SievingRoots roots(f);
            roots.extendTo(bound);
            const qint64 first = 9'000'000, last = 9'600'000;
            QuadraticSieve shared(roots, first, last, {true, SieveOptions::kLargestDecidable, 0});
            QuadraticSieve own(f, first, last, {true, SieveOptions::kLargestDecidable, 0});
            while (const SieveBlock* a = shared.next()) {
                const SieveBlock* b = own.next();
                ASSERT_NE(b, nullptr);
                ASSERT_EQ(a->count, b->count);
                for (quint32 i = 0; i < a->count; ++i) {
                    ASSERT_EQ(a->isPrime(i), b->isPrime(i))
                        << describe(f, a->first + i) << " bound " << bound;
                    ASSERT_EQ(a->isProbable(i), b->isProbable(i)) << describe(f, a->first + i);
                    ASSERT_FALSE(a->isOutOfRange(i));
                }
            }
            EXPECT_EQ(own.next(), nullptr);
        }
    }
}

UInt128 powerModulo(UInt128 base, quint64 exponent, quint64 q)
{
    UInt128 result = 1;
    for (base %= q; exponent != 0; exponent >>= 1, base = base * base % q) {
        if (exponent & 1u)
            result = result * base % q;
    }
    return result;
}

// By every residue for small q; otherwise from the discriminant's quadratic character (Euler).
int expectedRootCount(const Quadratic& f, quint32 q)
{
    const UInt128 a = residue(f.a, q), b = residue(f.b, q), c = residue(f.c, q);
    if (q < 100'000) {
        int found = 0;
        for (quint64 r = 0; r < q; ++r)
            found += (a * r % q * r + b * r + c) % q == 0;
        return found;
    }
    if (a == 0)
        return b == 0 ? 0 : 1; // these draws never make every coefficient a multiple of q
    const UInt128 discriminant = (b * b + UInt128(4) * (q - a) % q * c) % q;
    if (discriminant == 0)
        return 1;
    return powerModulo(discriminant, (q - 1) / 2, q) == 1 ? 2 : 0;
}

// Square roots by each method: 3 mod 4, 5 mod 8 (Atkin), 1 mod 8 with few and many factors of
// two (Tonelli-Shanks), and the largest prime below 2^32. Every residue is tried for the small
// ones; for the largest, each root found must be one.
struct RootCase {
    const char* name;
    quint32 q;
};

class RootsModuloPrimes : public ::testing::TestWithParam<RootCase> { };

TEST_P(RootsModuloPrimes, FindsExactlyTheRoots)
{
    const quint32 q = GetParam().q;
    std::mt19937_64 random(q);
    std::uniform_int_distribution<qint64> any(kMin, kMax);
    for (int draw = 0; draw < 40; ++draw) {
        // Every eighth a line modulo q, half of those of slope +-1.
        const qint64 b = draw % 16 == 0 ? 1 : draw % 16 == 8 ? -1 : any(random);
        const Quadratic f{draw % 8 == 0 ? qint64(q) * 3 : any(random), b,
                          draw == 8 || draw == 16 ? kMin : any(random)};
        const RootsModulo roots = rootsModulo(f, q);
        auto isRoot = [&](quint64 r) {
            const UInt128 value
                = (UInt128(residue(f.a, q)) * r % q * r + UInt128(residue(f.b, q)) * r + residue(f.c, q)) % q;
            return value == 0;
        };
        for (int i = 0; i < roots.count; ++i) {
            EXPECT_TRUE(isRoot(roots.root[i])) << GetParam().name << " draw " << draw;
        }
        if (roots.count == 2) {
            EXPECT_NE(roots.root[0], roots.root[1]);
        }
        const int expected = expectedRootCount(f, q);
        if (roots.everyResidue) {
            EXPECT_EQ(expected, int(q)) << GetParam().name << " draw " << draw;
        } else {
            EXPECT_EQ(roots.count, expected) << GetParam().name << " draw " << draw;
        }
    }
}

// Residues of the primes: 103 = 3 mod 4, 101 = 5 mod 8, 73 = 9 mod 16, 65537 = 2^16 + 1,
// 998244353 = 119 * 2^23 + 1, 4294967291 = 2^32 - 5 (3 mod 4).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Primes, RootsModuloPrimes, ::testing::Values(
    RootCase{"Two", 2}, RootCase{"Three", 3}, RootCase{"SixtyOne", 61},
    RootCase{"ThreeModFour", 103}, RootCase{"FiveModEight", 101}, RootCase{"OneModEight", 73},
    RootCase{"FermatPrime", 65'537}, RootCase{"ManyTwos", 998'244'353},
    RootCase{"LargestBelowTwoTo32", 4'294'967'291u}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

} // namespace
