// screenshot_tour OUTDIR: the window program as a user first meets it, on the X server of DISPLAY:
// the polynomial run of Euler's n(n+1)+41, then each window of the explore menu, opened through its
// menu item and given a small job. Each window is written to OUTDIR as PNG, the window manager's
// frame included, once its picture has stopped changing (the workers done, the last repaint shown).
#include "app/application.h"
#include "app/program.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

namespace {

using qimtara::ui::TFQimtara;

// A control of the tour's path, found by its object name; the tour stops when a window was changed
// under it, naming what is missing.
template <typename Control> Control& control(QWidget* window, const char* name)
{
    Control* found = window ? window->findChild<Control*>(QLatin1String(name)) : nullptr;
    if (!found) {
        std::fprintf(stderr, "screenshot_tour: no control %s in %s\n", name,
                     window ? qPrintable(window->objectName()) : "a window that did not open");
        std::exit(1);
    }
    return *found;
}

void letEventsRun(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window with its frame as the screen shows it.
QImage grabFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    return window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).toImage();
}

// Waits for the window's state: framed by the window manager, and four grabs in a row the same picture
// (events run between grabs, so painting and the window manager go on). A window still changing after
// the last grab allowed is written as it is, and the tour says so.
void shoot(QWidget& window, const QDir& folder, const QString& name)
{
    window.raise();
    window.activateWindow();
    constexpr int kMostGrabs = 480;
    QImage last;
    int unchanged = 0;
    for (int grabs = 0; unchanged < 4 && grabs < kMostGrabs; ++grabs) {
        letEventsRun(250);
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus(); // no edit with its cursor in the picture (activation gives it back)
        const QImage now = grabFrame(window);
        const bool framed = window.frameGeometry() != window.geometry();
        unchanged = framed && now == last ? unchanged + 1 : 0;
        last = now;
    }
    if (unchanged < 4)
        std::fprintf(stderr, "screenshot_tour: %s was still changing\n", qPrintable(name));
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    if (!last.save(path, "PNG", 0)) { // quality 0: the strongest compression
        std::fprintf(stderr, "screenshot_tour: could not write %s\n", qPrintable(path));
        std::exit(1);
    }
    std::printf("%s\n", qPrintable(path));
}

void tour(TFQimtara& main, const QDir& folder)
{
    main.BtnCalcul->click(); // the run of the inputs a new window shows: Euler's n(n+1)+41
    shoot(main, folder, QStringLiteral("main-window"));

    main.MenuPictures->trigger();
    QWidget* pictures = main.findChild<QWidget*>(QStringLiteral("PictureWindow"));
    control<QPushButton>(pictures, "btnDrawSpiral").click();
    shoot(*pictures, folder, QStringLiteral("spiral"));
    control<QTabWidget>(pictures, "tabs").setCurrentIndex(1);
    control<QLineEdit>(pictures, "editN").setText(QStringLiteral("100000"));
    control<QPushButton>(pictures, "btnDensity").click();
    shoot(*pictures, folder, QStringLiteral("density"));
    pictures->close();

    main.HuntItem->trigger();
    QWidget* hunt = main.findChild<QWidget*>(QStringLiteral("HuntWindow"));
    control<QPushButton>(hunt, "buttonStart").click(); // the box the window proposes
    shoot(*hunt, folder, QStringLiteral("hunt"));
}

} // namespace

int main(int argc, char* argv[])
{
    qimtara::app::QimtaraApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Usage: screenshot_tour OUTDIR (on an X server: scripts/screenshots.sh)\n");
        return 2;
    }
    const QDir folder(arguments[1]);
    QApplication::setCursorFlashTime(0); // a blinking cursor would never let a picture settle
    qimtara::app::Program program;
    program.show();
    tour(program.mainWindow(), folder);
    return 0;
}
