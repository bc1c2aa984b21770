// The program's pictures: registration of their resources and the icon in its sizes.
#include "ui/artwork.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void initArtworkResources() { Q_INIT_RESOURCE(artwork); }

namespace qimtara::ui {

void initArtwork()
{
    static const bool registered = (initArtworkResources(), true);
    Q_UNUSED(registered);
}

QIcon programIcon()
{
    initArtwork();
    QIcon icon;
    icon.addFile(kIconPath, QSize(256, 256));
    for (int size : {48, 32, 16})
        icon.addFile(QStringLiteral(":/artwork/icon_%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace qimtara::ui
