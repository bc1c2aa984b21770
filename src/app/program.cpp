// The program's start-up.
#include "app/program.h"

#include "platform/messages.h"
#include "platform/program_version.h"
#include "ui/error_box.h"
#include "ui/qt_texts.h"
#include "ui/window_look.h"

#include <QApplication>
#include <QScreen>

namespace qimtara::app {
namespace {

// Moves the window so that its outer frame sits in the middle of its screen's free area.
void centreByFrame(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize frame = window.frameGeometry().size();
    window.move(desktop.x() + (desktop.width() - frame.width()) / 2,
                desktop.y() + (desktop.height() - frame.height()) / 2);
}

// The frame is known only once the window manager has framed the shown window, which it does on
// its own time; until then the frame is taken as the window itself. The window is centred again
// each time its frame turns out to have another size than the one it was centred by.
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
        m_centredFrame = m_window.frameGeometry().size();
        centreByFrame(m_window);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if ((type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show)
            && m_window.frameGeometry().size() != m_centredFrame)
            centre();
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
