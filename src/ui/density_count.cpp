// The count asks whether to go on after each block of the sieve: the blocks done give the share.
#include "ui/density_count.h"

#include "primes/quadratic_sieve.h"

namespace qimtara::ui {

pictures::DensityResult countDensity(const pictures::DensityRequest& request, std::stop_token stop,
                                     const ReportProgress& report)
{
    const quint64 blocks
        = request.lastN / primes::QuadraticSieve::kBlockSize + 1; // the last one partly filled
    quint64 done = 0;
    return pictures::computeDensity(request, [&] {
        report(double(++done) / double(blocks));
        return !stop.stop_requested();
    });
}

} // namespace qimtara::ui
