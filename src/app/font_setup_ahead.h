// Reading the font configuration on a second core while the application object starts.
#pragma once

#include <thread>

namespace qimtara::app {

// Fontconfig reads and parses its configuration files the first time any font is asked for, which
// the first window does after the platform has been loaded. Both take several milliseconds and
// neither needs the other: begun before the application object, the reading runs beside it.
// Fontconfig is thread-safe, and Qt's own first call finds the configuration ready.
class FontSetupAhead {
public:
    FontSetupAhead();
    ~FontSetupAhead();
    FontSetupAhead(const FontSetupAhead&) = delete;
    FontSetupAhead& operator=(const FontSetupAhead&) = delete;

    // Waits for the reading to end; the first font may then be asked for without waiting twice.
    void wait();

private:
    std::thread m_reader;
};

} // namespace qimtara::app
