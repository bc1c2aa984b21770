// The program's one shared state.
#include "app/shared_state.h"

namespace qimtara::app {

ui::SharedState& sharedState()
{
    // Zero, false or empty until the main window's creation handler sets it up.
    static ui::SharedState state;
    return state;
}

} // namespace qimtara::app
