// Runs are followed by finite differences in 128 bits: f(n + 1) = f(n) + a·(2n + 1) + b.
#include "hunt/quadratic_run.h"

#include "hunt/hunt_primality.h"
#include "hunt/wide_int.h"

#include <algorithm>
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
        if (!primes.isPrime(quint64(value)))
            return result;
        ++result.run;
    }
}

qint64 distinctOf(const Quadratic& f, qint64 run, bool absolute)
{
    std::vector<quint64> values;
    values.reserve(std::size_t(run));
    ValueWalk walk(f);
    for (qint64 n = 0; n < run; ++n, walk.advance())
        values.push_back(quint64(absolute ? magnitude(walk.value()) : walk.value()));
    std::sort(values.begin(), values.end());
    return std::unique(values.begin(), values.end()) - values.begin();
}

HuntRow evaluateTriple(const Quadratic& f, bool absolute, const PrimeTable& primes)
{
    const RunLength length = runOf(f, absolute, primes);
    return {f.a, f.b, f.c, length.run, distinctOf(f, length.run, absolute), length.overflow};
}

} // namespace qimtara::hunt
