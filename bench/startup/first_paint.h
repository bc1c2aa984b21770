// Waiting for a window's first paint: the moment its whole content has been drawn and handed to
// the screen, which is what a user starting the program waits for.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <functional>
#include <utility>

// Calls done once, after the window's first paint has been put on screen.
class FirstPaintWatch : public QObject {
public:
    FirstPaintWatch(QWidget& window, std::function<void()> done)
        : m_done(std::move(done))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_done) {
            watched->removeEventFilter(this);
            // Queued: the children are drawn and the whole is flushed within this same paint pass.
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_done, {}),
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_done;
};

// Shows the window and dispatches events until its first paint is on screen.
inline void showAndWaitFirstPaint(QWidget& window)
{
    bool painted = false;
    FirstPaintWatch watch(window, [&painted] { painted = true; });
    window.show();
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
