// The help window: the banner above the fixed help text, owned by the main window and hidden on close.
#pragma once

#include <QPoint>
#include <QWidget>

class QFrame;
class QLabel;
class QPlainTextEdit;

namespace qimtara::ui {

class TFormHelp : public QWidget {
    Q_OBJECT

public:
    // A top-level window that belongs to OWNER: in front of it, minimised with it, no taskbar
    // entry of its own. Created hidden.
    explicit TFormHelp(QWidget* owner);

    // Hiding remembers the place, so that showing again puts the window back where it was.
    void setVisible(bool visible) override;

private:
    QFrame* createPanel(const QString& name, QWidget* parent);
    void createPanels();
    void createBanner();
    void createMemo();

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QLabel* Image1 = nullptr;
    QPlainTextEdit* MemoHelp = nullptr;

    QPoint m_place;
    bool m_hasPlace = false;
};

} // namespace qimtara::ui
