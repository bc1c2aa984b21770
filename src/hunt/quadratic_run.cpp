// Runs are followed by finite differences in 128 bits: f(n + 1) = f(n) + a·(2n + 1) + b.
#include "hunt/quadratic_run.h"

#include "hunt/hunt_box.h"
#include "hunt/hunt_primality.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qimtara::hunt {
namespace {

// Walks f(0), f(1), ... without overflow: every value the walk reaches is below 2^64 in absolute
// value plus one step, and a step grows by 2a < 2^64 each time.
class ValueWalk {
public:
    explicit ValueWalk(const Quadratic& f)
        : m_value(f.c)
        , m_step(Int128(f.a) + f.b)
        , m_stepGrowth(2 * Int128(f.a))
    {
    }

    Int128 value() const { return m_value; }
    void advance()
    {
        m_value += m_step;
        m_step += m_stepGrowth;
    }

private:
    Int128 m_value;
    Int128 m_step;
    Int128 m_stepGrowth;
};

Int128 magnitude(Int128 value) { return value < 0 ? -value : value; }

} // namespace

RunLength runOf(const Quadratic& f, bool absolute, const PrimeTable& primes, qint64 knownPrimes)
{
    ValueWalk walk(f);
    for (qint64 n = 0; n < knownPrimes; ++n)
        walk.advance();
    RunLength result{knownPrimes, false};
    for (;; walk.advance()) {
        const Int128 value = absolute ? magnitude(walk.value()) : walk.value();
        if (value < 0)
            return result; // negative: never prime
        if (UInt128(value) >= kTwoTo64) {
            result.overflow = true;
            return result;
        }
        ++result.tested;
        if (!primes.isPrime(quint64(value)))
            return result;
        ++result.run;
    }
}

namespace {

// f(n) = f(m) for n != m exactly when a·(n + m) = −b: the values pair off around the axis n = −b / 2a.
qint64 repeatedPairs(const Quadratic& f, qint64 run)
{
    if (f.a == 0 || Int128(f.b) % f.a != 0)
        return 0;
    const Int128 sum = -(Int128(f.b) / f.a); // n + m of each pair
    // n < m = sum − n, both in 0 .. run − 1.
    const Int128 first = std::max<Int128>(0, sum - (run - 1));
    const Int128 past = (sum + 1) / 2; // n < sum / 2
    return past > first ? qint64(past - first) : 0;
}

// The values sorted and counted once each, in place in the given room.
qint64 distinctSorted(const Quadratic& f, qint64 run, quint64* values)
{
    ValueWalk walk(f);
    for (qint64 n = 0; n < run; ++n, walk.advance())
        values[n] = quint64(magnitude(walk.value()));
    std::sort(values, values + run);
    return std::unique(values, values + run) - values;
}

} // namespace

qint64 distinctOf(const Quadratic& f, qint64 run, bool absolute)
{
    if (!absolute)
        return run - repeatedPairs(f, run); // every value is positive: no pair of opposite values
    // |f(n)| = |f(m)| also when f(n) = −f(m): the values are compared, on the stack for a short run.
    constexpr qint64 kOnStack = 256;
    if (run <= kOnStack) {
        std::array<quint64, kOnStack> values;
        return distinctSorted(f, run, values.data());
    }
    std::vector<quint64> values(static_cast<std::size_t>(run));
    return distinctSorted(f, run, values.data());
}

HuntRow evaluateTriple(const Quadratic& f, bool absolute, const PrimeTable& primes)
{
    const RunLength length = runOf(f, absolute, primes);
    return {f.a, f.b, f.c, length.run, distinctOf(f, length.run, absolute), length.overflow};
}

} // namespace qimtara::hunt
