// The yardstick of the start-up benchmarks: a bare Qt window of the main window's size holding 60
// plain widgets (labels, buttons, edits, text boxes, lists, group boxes) with Qt's own look.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <memory>

// Builds a fixed-size window whose children are placed by hand on a six-column grid, with no
// layout object. The window is returned hidden, and the caller shows it. It owns the children as
// their parent, so releasing the pointer deletes them too; a QApplication must exist first.
inline std::unique_ptr<QWidget> makeBareWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Bare window"));
    window->setFixedSize(1264, 661);
    int placed = 0;
    const auto at = [&placed](QWidget* widget, int width, int height) {
        // Cells are 208 by 64 pixels, wider and taller than the largest child (190 by 56), so none
        // overlap. The eighth widget, placed = 7, lands at x = 8 + 208 = 216, y = 8 + 64 = 72.
        widget->setGeometry(8 + (placed % 6) * 208, 8 + (placed / 6) * 64, width, height);
        ++placed;
    };
    // The order of these loops decides the cells: labels take 0 to 13, so the first button starts
    // at column 2 of row 2.
    for (int i = 0; i < 14; ++i)
        at(new QLabel(QStringLiteral("Label %1").arg(i), window.get()), 120, 20);
    for (int i = 0; i < 14; ++i)
        at(new QPushButton(QStringLiteral("Button %1").arg(i), window.get()), 150, 30);
    for (int i = 0; i < 12; ++i)
        at(new QLineEdit(QStringLiteral("%1").arg(i * 41), window.get()), 150, 27);
    for (int i = 0; i < 8; ++i) {
        auto* text = new QPlainTextEdit(window.get());
        text->setPlainText(QStringLiteral("line 1\nline 2\nline 3"));
        at(text, 190, 56);
    }
    for (int i = 0; i < 6; ++i) {
        auto* list = new QListWidget(window.get());
        list->addItems({QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")});
        at(list, 190, 56);
    }
    for (int i = 0; i < 3; ++i)
        at(new QRadioButton(QStringLiteral("Item %1").arg(i), window.get()), 150, 24);
    at(new QGroupBox(QStringLiteral("Group"), window.get()), 190, 56);
    at(new QGroupBox(QStringLiteral("Group"), window.get()), 190, 56);
    return window; // 60 widgets
}
