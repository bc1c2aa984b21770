// The density: one pass over n, the count and the sum of 1/ln|f(n)| kept side by side, with a
// point for the chart every thousandth of the range.
#include "pictures/density.h"

#include "primes/prime64.h"

#include <cmath>

namespace qimtara::pictures {
namespace {

constexpr quint64 kChartPoints = 1000;
constexpr quint64 kAskEvery = 1 << 16;

Int128 magnitude(Int128 value) { return value < 0 ? -value : value; }

bool fitsIn64Bits(Int128 value) { return magnitude(value) < (Int128(1) << 64); }

bool isPrimeValue(Int128 value, bool absolute)
{
    if (absolute)
        value = magnitude(value);
    return value >= 2 && primes::IsPrime64(quint64(value));
}

} // namespace

QString densityRequestProblem(const DensityRequest& request)
{
    const Quadratic& f = request.f;
    std::vector<quint64> extremes{0, request.lastN};
    if (f.a != 0) {
        // |f| is largest at an end of the range or at the vertex.
        const double vertex = -double(f.b) / (2.0 * double(f.a));
        if (vertex > 0 && vertex < double(request.lastN)) {
            extremes.push_back(quint64(vertex));
            extremes.push_back(std::min(request.lastN, quint64(vertex) + 1));
        }
    }
    for (const quint64 n : extremes) {
        if (!fitsIn64Bits(valueAt(f, n)))
            return QStringLiteral("f(%1) = %2 is beyond 64 bits").arg(n).arg(int128Text(valueAt(f, n)));
    }
    return {};
}

DensityResult computeDensity(const DensityRequest& request, const std::function<bool()>& keepGoing)
{
    DensityResult result;
    result.request = request;
    result.constant = batemanHornConstant(request.f);
    const quint64 every = request.lastN / kChartPoints + 1;
    double reciprocalLogs = 0;
    for (quint64 n = 0;; ++n) {
        const Int128 value = valueAt(request.f, n);
        const Int128 size = magnitude(value);
        if (size >= 2)
            reciprocalLogs += 1 / std::log(double(size));
        result.primes += isPrimeValue(value, request.absolute);
        const bool last = n == request.lastN;
        const bool stopping = !last && n % kAskEvery == kAskEvery - 1 && keepGoing && !keepGoing();
        if ((n + 1) % every == 0 || last || stopping)
            result.points.push_back({n, result.primes, result.constant.value * reciprocalLogs});
        if (last || stopping)
            break;
    }
    result.predicted = result.constant.value * reciprocalLogs;
    return result;
}

} // namespace qimtara::pictures
