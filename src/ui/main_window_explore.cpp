// The explore menu: windows beyond the main page that study the current polynomial further.
#include "ui/error_box.h"
#include "ui/main_window.h"
#include "ui/picture_window.h"

#include "platform/int_text.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace qimtara::ui {
namespace {

// +1 for "+", -1 for "-", 0 for any other sign text.
int signOf(const QString& text)
{
    if (text == QStringLiteral("+"))
        return 1;
    return text == QStringLiteral("-") ? -1 : 0;
}

} // namespace

void TFQimtara::createExploreMenu()
{
    MenuExplore = MainMenu1->addMenu(QStringLiteral("استكشاف"));
    MenuExplore->setObjectName(QStringLiteral("MenuExplore"));
    MenuPictures = MenuExplore->addAction(QStringLiteral("صور الأعداد الأولية: حلزون أولام والكثافة"));
    MenuPictures->setObjectName(QStringLiteral("MenuPictures"));
    connect(MenuPictures, &QAction::triggered, this,
            [this] { runHandler([this] { MenuPicturesClick(MenuPictures); }); });
}

std::optional<pictures::Quadratic> TFQimtara::currentQuadratic() const
{
    const std::optional<qint32> k = tryStrToInt(Editk->text());
    const std::optional<qint32> p = tryStrToInt(Editp->text());
    const int signK = signOf(editSk->text()), signP = signOf(editSp->text());
    if (!k || !p || signK == 0 || signP == 0)
        return std::nullopt;
    // n(n ± k) ± p = n² ± k·n ± p.
    return pictures::Quadratic{1, signK * qint64(*k), signP * qint64(*p)};
}

void TFQimtara::MenuPicturesClick(QObject*)
{
    // Each opening shows the polynomial the main window holds now.
    if (!m_pictureWindow)
        m_pictureWindow = new PictureWindow([this] { return currentQuadratic(); }, this);
    m_pictureWindow->takeMainPolynomial();
    m_pictureWindow->show();
    m_pictureWindow->raise();
    m_pictureWindow->activateWindow();
}

} // namespace qimtara::ui
