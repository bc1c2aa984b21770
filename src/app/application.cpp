// The application object and the start-up sequence.
#include "app/application.h"

#include "app/shared_state.h"
#include "platform/program_version.h"
#include "ui/artwork.h"
#include "ui/error_box.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/window_look.h"

#include <QScreen>

namespace qimtara::app {

QimtaraApplication::QimtaraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool QimtaraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ui::showFailure(std::current_exception());
        return false;
    }
}

namespace {

// Centred on the desktop by the outer size of the window, frame included.
void centreOnDesktop(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize outer(1280, 720);
    window->move(desktop.x() + (desktop.width() - outer.width()) / 2,
                 desktop.y() + (desktop.height() - outer.height()) / 2);
}

} // namespace

int runProgram(QimtaraApplication& application)
{
    ui::prepareApplication();
    QApplication::setApplicationName(QStringLiteral("Qimtara"));
    // The desktop file of the same name gives the window its icon and name in the desktop's lists.
    QGuiApplication::setDesktopFileName(desktopId());
    ui::TFQimtara window(sharedState());
    window.setWindowIcon(ui::programIcon());
    // Owned by the main window: in front of it, minimised with it, no taskbar entry.
    auto* help = new ui::TFormHelp(&window);
    window.setHelpWindow(help);
    centreOnDesktop(&window);
    window.show();
    return application.exec();
}

} // namespace qimtara::app
