// The program's start-up.
#include "app/program.h"

#include "platform/messages.h"
#include "platform/program_version.h"
#include "ui/error_box.h"
#include "ui/qt_texts.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>

namespace qimtara::app {
namespace {

// The window's outer frame as the window system has it now. Asked of the native window, since the
// widget keeps the frame it learnt at its last move or resize, and a window manager that frames the
// window without moving it sends neither.
QRect frameNow(const QWidget& window)
{
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameGeometry() : window.frameGeometry();
}

// Moves the window so that its outer frame sits in the middle of its screen's free area.
void centreByFrame(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize frame = frameNow(window).size();
    const QPoint place(desktop.x() + (desktop.width() - frame.width()) / 2,
                       desktop.y() + (desktop.height() - frame.height()) / 2);
    if (QWindow* handle = window.windowHandle())
        handle->setFramePosition(place);
    else
        window.move(place);
}

// The frame is known only once the window manager has framed the shown window, which it does on
// its own time; until then the frame is taken as the window itself. The window is centred again
// each time its frame turns out to have another size than the one it was centred by: looked at
// when the window moves, changes size, paints or becomes active, since a window manager that frames
// the window before mapping it (openbox) may neither move nor resize the window itself.
class FrameCentring : public QObject {
public:
    explicit FrameCentring(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

    void centre()
    {
        m_centredFrame = frameNow(m_window).size();
        centreByFrame(m_window);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Paint:
        case QEvent::WindowActivate:
            if (frameNow(m_window).size() != m_centredFrame)
                centre();
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget& m_window;
    QSize m_centredFrame;
};

} // namespace

Program::Program()
{
    ui::prepareApplication();
    QApplication::setApplicationName(QStringLiteral("Qimtara"));
    // The desktop file of the same name gives the window its icon and name in the desktop's lists.
    QGuiApplication::setDesktopFileName(desktopId());
    ui::installQtArabicTexts();
    if (!ui::canShowArabic())
        ui::showMessage(messages::noArabicFont());
    m_window.emplace(m_state);
}

void Program::show()
{
    // Placed once the platform has made its window and knows its frame, and again whenever the
    // window manager frames it anew.
    auto* centring = new FrameCentring(*m_window); // owned by the window
    m_window->show();
    centring->centre();
}

} // namespace qimtara::app
