// The two forms a picture is written in, chosen by the file name's extension.
#pragma once

#include <QString>
#include <optional>

namespace qimtara::pictures {

enum class PictureFormat { Png, Svg };

// By the extension, ".png" or ".svg" in any case; empty for any other.
std::optional<PictureFormat> pictureFormatOf(const QString& path);

} // namespace qimtara::pictures
