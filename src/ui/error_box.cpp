// The error box.
#include "ui/error_box.h"

#include "platform/error_text.h"
#include "platform/errors.h"
#include "platform/messages.h"
#include "platform/program_folder.h"

#include <QApplication>
#include <QMessageBox>

namespace qimtara::ui {
namespace {

void showModalBox(const QString& text, const QString& title)
{
    // The box is laid out right to left like every window of the program; its text, a French
    // message, reads left to right even where it opens with an Arabic word.
    const QChar leftToRightMark(0x200E);
    QMessageBox box(QMessageBox::Critical, title, leftToRightMark + text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.exec();
}

void showModalMessage(const QString& text, const QString& title)
{
    // Laid out right to left like the error box. An Arabic message reads right to left; a French
    // one (no Arabic font found) left to right, so that its figures and its closing stop stay in
    // place: the box's text takes its reading order from its first strong letter.
    const QChar leftToRightMark(0x200E);
    const QString shown = text.isRightToLeft() ? text : leftToRightMark + text;
    QMessageBox box(QMessageBox::NoIcon, title, shown, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

MessageShower& currentMessageShower()
{
    static MessageShower shower = showModalMessage;
    return shower;
}

ErrorBoxShower& currentShower()
{
    static ErrorBoxShower shower = showModalBox;
    return shower;
}

} // namespace

void showErrorBox(const QString& message) { currentShower()(errorBoxText(message), applicationTitle()); }

ErrorBoxShower setErrorBoxShower(ErrorBoxShower shower)
{
    ErrorBoxShower previous = std::move(currentShower());
    currentShower() = shower ? std::move(shower) : ErrorBoxShower(showModalBox);
    return previous;
}

void showMessage(const QString& text) { currentMessageShower()(text, applicationTitle()); }

MessageShower setMessageShower(MessageShower shower)
{
    MessageShower previous = std::move(currentMessageShower());
    currentMessageShower() = shower ? std::move(shower) : MessageShower(showModalMessage);
    return previous;
}

void showFailure(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const PlatformError& error) {
        showErrorBox(error.message());
    } catch (const std::bad_alloc&) {
        showErrorBox(messages::outOfMemory());
    } catch (const std::exception& error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Exception inconnue"));
    }
}

} // namespace qimtara::ui
