// The error box: how a failure that leaves a window handler is shown, and the one helper that
// runs every handler so no exception crosses Qt's event loop.
#pragma once

#include <QString>
#include <exception>
#include <functional>

class QWidget;

namespace qimtara::ui {

// Shows the box for a failure's message: text by errorBoxText, the application title, an error
// icon and one OK button.
void showErrorBox(const QString& message);

// Replaces how the box is shown (tests capture the text); returns the previous one.
using ErrorBoxShower = std::function<void(const QString& text, const QString& title)>;
ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower);

// The program's own message: a modal box with the text, the application title and one OK button.
void showMessage(const QString& text);
using MessageShower = std::function<void(const QString& text, const QString& title)>;
MessageShower setMessageShower(MessageShower shower);

// Shows the box for an exception caught at the edge of a handler.
void showFailure(const std::exception_ptr& failure);

// Runs one handler; a failure leaving it is shown in the error box, and the program goes on.
template <class Handler> void runHandler(Handler&& handler)
{
    try {
        handler();
    } catch (...) {
        showFailure(std::current_exception());
    }
}

} // namespace qimtara::ui
