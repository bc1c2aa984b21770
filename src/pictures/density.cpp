// The density: the quadratic sieve gives the primality of f(n) block by block, and one pass over
// each block keeps the count and the sum of 1/ln|f(n)| side by side, with a point for the chart
// every thousandth of the range.
#include "pictures/density.h"

#include "primes/quadratic_sieve.h"

#include <cmath>

namespace qimtara::pictures {
namespace {

constexpr quint64 kChartPoints = 1000;

Int128 magnitude(Int128 value) { return value < 0 ? -value : value; }

bool fitsIn64Bits(Int128 value) { return magnitude(value) < (Int128(1) << 64); }

} // namespace

QString densityRequestProblem(const DensityRequest& request)
{
    const primes::ValueSpan span = primes::spanOver(request.f.sieveForm(), 0, qint64(request.lastN));
    for (const Int128 value : {span.least, span.greatest}) {
        if (!fitsIn64Bits(value))
            return QStringLiteral("f(n) reaches %1 for n up to %2: beyond 64 bits")
                .arg(int128Text(value), QString::number(request.lastN));
    }
    return {};
}

DensityResult computeDensity(const DensityRequest& request, const std::function<bool()>& keepGoing)
{
    DensityResult result;
    result.request = request;
    result.constant = batemanHornConstant(request.f);
    const quint64 every = request.lastN / kChartPoints + 1;
    primes::SieveOptions options;
    options.absolute = request.absolute;
    primes::QuadraticSieve sieve(request.f.sieveForm(), 0, qint64(request.lastN), options);
    double reciprocalLogs = 0;
    while (const primes::SieveBlock* block = sieve.next()) {
        for (quint32 i = 0; i < block->count; ++i) {
            const quint64 n = quint64(block->first) + i;
            const Int128 size = magnitude(valueAt(request.f, n));
            if (size >= 2)
                reciprocalLogs += 1 / std::log(double(size));
            result.primes += block->isPrime(i) && !block->isOutOfRange(i);
            if ((n + 1) % every == 0 || n == request.lastN)
                result.points.push_back({n, result.primes, result.constant.value * reciprocalLogs});
        }
        if (keepGoing && !keepGoing()) {
            const quint64 reached = quint64(block->first) + block->count - 1;
            if (result.points.empty() || result.points.back().n != reached)
                result.points.push_back({reached, result.primes, result.constant.value * reciprocalLogs});
            break;
        }
    }
    result.predicted = result.constant.value * reciprocalLogs;
    return result;
}

} // namespace qimtara::pictures
