// The explore menu, after the window's own menus: tools beyond the polynomial run. Its first item
// opens the hunt window, whose double-click fills the polynomial run's edits.
#include "ui/error_box.h"
#include "ui/hunt_window.h"
#include "ui/main_window.h"

#include <QAction>
#include <QLineEdit>
#include <QMenuBar>

namespace qimtara::ui {

void TFQimtara::createExploreMenu()
{
    MenuExplore = MainMenu1->addMenu(QStringLiteral("استكشاف"));
    MenuExplore->setObjectName(QStringLiteral("MenuExplore"));
    HuntItem = MenuExplore->addAction(QStringLiteral("البحث عن أطول سلاسل الأعداد الأولية..."));
    HuntItem->setObjectName(QStringLiteral("HuntItem"));
    connect(HuntItem, &QAction::triggered, this, [this] { runHandler([this] { HuntItemClick(HuntItem); }); });
}

void TFQimtara::HuntItemClick(QObject*)
{
    if (!m_huntWindow) {
        m_huntWindow = new HuntWindow(this);
        connect(m_huntWindow, &HuntWindow::runChosen, this,
                [this](const RunEditTexts& texts) { runHandler([&] { showHuntRun(texts); }); });
    }
    m_huntWindow->show();
    m_huntWindow->raise();
    m_huntWindow->activateWindow();
}

// The edits and the radio item as the user would set them; "حساب قيمة المعادلة" then shows the run.
void TFQimtara::showHuntRun(const RunEditTexts& texts)
{
    Editn->setText(texts.n);
    Editk->setText(texts.k);
    editSk->setText(texts.sk);
    Editp->setText(texts.p);
    editSp->setText(texts.sp);
    Editm->setText(texts.m);
    setRadioIndex(2); // "f(n)=n(n+k) + p"
    raise();
    activateWindow();
}

} // namespace qimtara::ui
