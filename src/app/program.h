// The program's start-up: the application-wide settings, the shared state and the main window,
// in the order the program entry builds them.
#pragma once

#include "ui/main_window.h"
#include "ui/shared_state.h"

#include <optional>

namespace qimtara::app {

class Program {
public:
    // Makes the application-wide settings (look, Qt's Arabic texts), says so in a box when no
    // installed font can show Arabic, then builds the main window: its creation handler runs and a
    // failure there is shown before the window appears. The help window is built on first use.
    Program();

    // Shows the main window centred on its screen by its outer frame.
    void show();

    ui::TFQimtara& mainWindow() { return *m_window; }

private:
    ui::SharedState m_state; // alive for the whole run, before and after the window
    std::optional<ui::TFQimtara> m_window; // built once the application-wide settings are made
};

} // namespace qimtara::app
