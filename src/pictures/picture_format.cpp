// A picture's format from its file name.
#include "pictures/picture_format.h"

#include <QFileInfo>

namespace qimtara::pictures {

std::optional<PictureFormat> pictureFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QStringLiteral("png"))
        return PictureFormat::Png;
    if (suffix == QStringLiteral("svg"))
        return PictureFormat::Svg;
    return std::nullopt;
}

} // namespace qimtara::pictures
