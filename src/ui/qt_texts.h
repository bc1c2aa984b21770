// Qt's own texts in Arabic: the edit boxes' context menus, the buttons of message boxes.
#pragma once

namespace qimtara::ui {

// Installs Qt's Arabic translations once for the application; false when they are not installed
// (the texts then stay in English).
bool installQtArabicTexts();

} // namespace qimtara::ui
