// The program's pictures: the window icon and the help window's banner, built into the ui library.
#pragma once

#include <QIcon>
#include <QString>

namespace qimtara::ui {

// Resource paths of the pictures (valid once initArtwork() has run).
inline const QString kIconPath = QStringLiteral(":/artwork/icon.png");
inline const QString kBannerPath = QStringLiteral(":/artwork/banner.png");

// Registers the pictures' resources. The ui library is static, so nothing would pull them in
// otherwise; safe to call more than once. TFormHelp calls it itself.
void initArtwork();

// The trophy icon in all its drawn sizes (256, 48, 32 and 16 pixels).
QIcon programIcon();

} // namespace qimtara::ui
