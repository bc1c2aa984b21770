// Opening qimtara-cli plot's drawing module, beside the program or where it is installed.
#pragma once

#include "cli/plot_module/plot_module.h"

namespace qimtara::cli {

// The module, opened on first use; nothing, with the problem in one line, when it cannot be found
// or opened.
const PlotModule* plotModule(QString& problem);

} // namespace qimtara::cli
