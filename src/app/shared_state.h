// The program's one shared state, alive for the whole run.
#pragma once

#include "ui/shared_state.h"

namespace qimtara::app {

ui::SharedState& sharedState();

} // namespace qimtara::app
