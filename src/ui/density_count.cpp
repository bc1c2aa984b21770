// The count runs on the worker thread that calls it, on every core, and reports its own share done.
#include "ui/density_count.h"

namespace qimtara::ui {

pictures::DensityResult countDensity(const pictures::DensityRequest& request, std::stop_token stop,
                                     const ReportProgress& report)
{
    pictures::DensityControl control;
    control.progress = report;
    control.stop = std::move(stop);
    return pictures::computeDensity(request, control);
}

} // namespace qimtara::ui
