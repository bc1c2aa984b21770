// The application object of the commands that draw text: fonts need a QGuiApplication, which
// runs on the offscreen platform unless QT_QPA_PLATFORM names another.
#pragma once

#include <QGuiApplication>
#include <memory>

namespace qimtara::cli {

// A QGuiApplication for as long as this object lives, made when there is no application object
// yet. It ends here, not at the program's exit: the module that made it may be finalised after
// the checks that run at exit, and its fonts' memory is released with it.
class GuiApplicationScope {
public:
    GuiApplicationScope();
    // False when another kind of application object was already there.
    bool ready() const { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

private:
    std::unique_ptr<QGuiApplication> m_application;
};

} // namespace qimtara::cli
