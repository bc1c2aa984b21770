// The count asks whether to go on after each block of the sieve: the blocks done give the share.
#include "ui/density_count.h"

#include "primes/quadratic_sieve.h"

namespace qimtara::ui {

pictures::DensityResult countDensity(const pictures::DensityRequest& request, std::stop_token stop,
                                     const ReportProgress& report)
{
    const double blocks = double(request.lastN / primes::QuadraticSieve::kBlockSize + 1);
    quint64 done = 0;
    return pictures::computeDensity(request, [&] {
        report(double(++done) / blocks);
        return !stop.stop_requested();
    });
}

} // namespace qimtara::ui
