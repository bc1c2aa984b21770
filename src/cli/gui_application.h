// The application object of the commands that draw text: fonts need a QGuiApplication, which
// runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <QCoreApplication>
#include <memory>

namespace qimtara::cli {

// The application object for a command line: a QGuiApplication for the commands that draw text,
// a plain QCoreApplication otherwise.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv);

// Makes sure a QGuiApplication exists, creating one that lives until the program ends when there
// is no application object yet. False when another kind of application object is already there.
bool ensureGuiApplication();

} // namespace qimtara::cli
