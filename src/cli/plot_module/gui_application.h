// The application object of the commands that draw text: fonts need a QGuiApplication, which
// runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

namespace qimtara::cli {

// Makes sure a QGuiApplication exists, creating one that lives until the program ends when there
// is no application object yet. False when another kind of application object is already there.
bool ensureGuiApplication();

} // namespace qimtara::cli
