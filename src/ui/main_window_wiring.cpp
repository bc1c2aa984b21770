// The wiring of the window's events to its handlers: the clicks, the entry into editExpression,
// the keyboard rules and the activation rule. Every handler runs through runHandler.
#include "ui/error_box.h"
#include "ui/line_box_view.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QWindow>

namespace qimtara::ui {

void TFQimtara::connectHandlers()
{
    const auto onClick = [this](QPushButton* button, void (TFQimtara::*handler)(QObject*)) {
        connect(button, &QPushButton::clicked, this,
                [this, button, handler] { runHandler([&] { (this->*handler)(button); }); });
    };
    onClick(BtnBinToDec, &TFQimtara::BtnBinToDecClick);
    onClick(BtnDecToBin, &TFQimtara::BtnDecToBinClick);
    onClick(BtnInverseChaine, &TFQimtara::BtnInverseChaineClick);
    onClick(Button3, &TFQimtara::Button3Click);
    onClick(BtnSearchPrime, &TFQimtara::BtnSearchPrimeClick);
    onClick(BtnPrimeDistance, &TFQimtara::BtnPrimeDistanceClick);
    onClick(Button2, &TFQimtara::Button2Click);
    onClick(BtnCalcul, &TFQimtara::BtnCalculClick);
    onClick(BtnExport, &TFQimtara::BtnExportClick);
    onClick(btnClear, &TFQimtara::btnClearClick);
    onClick(BtnSaveLog, &TFQimtara::BtnSaveLogClick);
    connect(N2, &QAction::triggered, this, [this] { runHandler([this] { N2Click(N2); }); });
    connect(ListBoxBin, &LineBoxView::itemDoubleClicked, this,
            [this] { runHandler([this] { ListBoxBinDblClick(ListBoxBin); }); });
    connect(RadioGroup1Items, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked) // the item that lost its mark changes nothing
            runHandler([this] { RadioGroup1Click(RadioGroup1); });
    });
    // The entry into editExpression and the keyboard rules see each event before its control.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TFQimtara::onFocusWindowChanged);
}

bool TFQimtara::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editExpression && enteringExpressionEdit(event))
        runHandler([this] { editExpressionEnter(editExpression); });
    if (event->type() == QEvent::KeyPress && watched->isWidgetType())
        return applyKeyboardRules(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

// The edit is entered when the focus moves into it from another control, by keyboard or mouse.
// While the window is active that is a focus event. A click into the edit of an inactive window
// (after a message box, with the help window active, under no window manager) moves the focus
// without one: the focus event comes only when the window becomes active, and then it is the
// window's return, which enters nothing. That click is the entry.
bool TFQimtara::enteringExpressionEdit(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
    }
    case QEvent::MouseButtonPress:
        if (isActiveWindow() || m_lastFocus == editExpression || !editExpression->isEnabled()
            || !(editExpression->focusPolicy() & Qt::ClickFocus))
            return false;
        m_lastFocus = editExpression;
        return true;
    default:
        return false;
    }
}

void TFQimtara::onFocusChanged(QWidget* now)
{
    if (now && now->window() == this)
        m_lastFocus = now;
}

bool TFQimtara::applyKeyboardRules(QWidget* receiver, QKeyEvent* event)
{
    // Seen once, at the focused control, before any control handles it.
    if (receiver != QApplication::focusWidget() || receiver->window() != this)
        return false;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool escape = event->key() == Qt::Key_Escape;
    if ((!enter && !escape) || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    for (QWidget* widget = receiver; widget && widget != this; widget = widget->parentWidget()) {
        if (widget->property("memo").toBool())
            return false; // a memo takes both keys for itself
    }
    auto* focusedButton = qobject_cast<QPushButton*>(receiver);
    if (enter && focusedButton && focusedButton->isEnabled())
        focusedButton->click();
    else
        BtnCalcul->click();
    return true;
}

void TFQimtara::onFocusWindowChanged(QWindow* window)
{
    if (!window)
        return; // another application: the program's last window stays the same
    QWidget* form = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == window)
            form = widget;
    }
    // Message boxes and popups are not windows of the program in this sense.
    if (!form || qobject_cast<QDialog*>(form) || qobject_cast<QMenu*>(form)
        || form->windowType() == Qt::Popup)
        return;
    const bool activation = form == this && m_lastForm != this;
    m_lastForm = form;
    if (activation)
        runHandler([this] { FormActivate(this); });
}

} // namespace qimtara::ui
