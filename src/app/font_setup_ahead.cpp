#include "app/font_setup_ahead.h"

#ifdef QIMTARA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace qimtara::app {

FontSetupAhead::FontSetupAhead()
{
#ifdef QIMTARA_HAVE_FONTCONFIG
    // On a single core the thread would only take turns with the start it should run beside.
    if (std::thread::hardware_concurrency() < 2)
        return;
    try {
        m_reader = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt reads the configuration itself when it first needs it.
    }
#endif
}

FontSetupAhead::~FontSetupAhead() { wait(); }

void FontSetupAhead::wait()
{
    if (m_reader.joinable())
        m_reader.join();
}

} // namespace qimtara::app
