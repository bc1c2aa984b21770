// A push button and a radio button whose caption wraps onto several lines when it is wider than
// the control.
#pragma once

#include <QPushButton>
#include <QRadioButton>

namespace qimtara::ui {

class WrapButton : public QPushButton {
    Q_OBJECT
public:
    WrapButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class WrapRadioButton : public QRadioButton {
    Q_OBJECT
public:
    WrapRadioButton(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override; // the whole item, as in a radio group
};

} // namespace qimtara::ui
