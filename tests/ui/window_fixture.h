// A main window for one test, offscreen, with the error box and the message box replaced so the
// test reads what they would show.
#pragma once

#include "platform/program_folder.h"
#include "primes/prime_search.h"
#include "reference/reference_tables.h"
#include "ui/error_box.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"
#include "ui/window_look.h"

#include "x11_facts.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

struct ShownBox {
    QString text;
    QString title;
};

// A program folder of the test's own, with valid empty reference tables in Data/Dat and an
// empty Data/Out, as a fresh install has them.
class ProgramFolderFixture {
public:
    ProgramFolderFixture()
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("Data/Out"));
        qimtara::reference::writeMissingTables(dataFolder());
        qimtara::overrideProgramFolder(m_folder.path() + u'/');
    }
    ~ProgramFolderFixture() { qimtara::overrideProgramFolder(QString()); }

    QString path() const { return m_folder.path() + u'/'; }
    QString dataFolder() const { return path() + QStringLiteral("Data/Dat/"); }
    QString outFolder() const { return path() + QStringLiteral("Data/Out/"); }

private:
    QTemporaryDir m_folder;
};

class WindowFixture {
public:
    WindowFixture()
    {
        m_previousError = qimtara::ui::setErrorBoxShower([this](const QString& text, const QString& title) {
            errors.push_back({text, title});
        });
        m_previousMessage = qimtara::ui::setMessageShower([this](const QString& text, const QString& title) {
            messages.push_back({text, title});
        });
        window = std::make_unique<qimtara::ui::TFQimtara>(state);
    }
    ~WindowFixture()
    {
        window.reset();
        qimtara::ui::setErrorBoxShower(std::move(m_previousError));
        qimtara::ui::setMessageShower(std::move(m_previousMessage));
    }

    // Shows the window and waits until it is the active window.
    bool showActive()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    qimtara::ui::TFQimtara& w() { return *window; }

    ProgramFolderFixture folder; // before the window: its creation loads the tables
    qimtara::ui::SharedState state;
    std::unique_ptr<qimtara::ui::TFQimtara> window;
    std::vector<ShownBox> errors;
    std::vector<ShownBox> messages;

private:
    qimtara::ui::ErrorBoxShower m_previousError;
    qimtara::ui::MessageShower m_previousMessage;
};

// Makes a shown window the active one as the user does, and waits until it is the focus window.
// On X11 that is a click through the X server at the window's top-left corner (the empty end of
// the main window's menu bar, the help window's banner): the window manager refuses a program's
// own request to take the focus from another of its windows, as it refuses any focus stealing.
// Elsewhere the platform's activation.
inline bool activateAsTheUserDoes(QWidget* window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    if (onX11()) {
        if (!x11Click(window->winId(), QPoint(3, 3)))
            return false;
    } else {
        window->activateWindow();
    }
    return QTest::qWaitFor([window] { return QGuiApplication::focusWindow() == window->windowHandle(); });
}

// Writes a file of a test's own set-up (a configuration read at start-up); false when it cannot.
inline bool writeSetUpFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The lines the list box holds.
inline QStringList linesOf(const qimtara::ui::LineBoxView* box) { return box->lineList(); }

// Reference: the first count primes, from the search core run in a plain loop from 2.
inline QStringList firstPrimes(qsizetype count)
{
    qimtara::primes::PrimeSearch search;
    QStringList lines{QStringLiteral("2")};
    while (lines.size() < count)
        lines << QString::number(search.next());
    return lines;
}

// Reference: the count primes that follow the prime after.
inline QStringList primesAfter(qint64 after, qsizetype count)
{
    qimtara::primes::PrimeSearch search;
    if (after != 2) {
        while (search.next() != after) { }
    }
    QStringList lines;
    while (lines.size() < count)
        lines << QString::number(search.next());
    return lines;
}
