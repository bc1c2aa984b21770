// Writing a picture to the file its user names: the format follows the extension, and the file
// appears only once every byte is written.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

namespace qimtara::drawing {

enum class PictureFormat { Png, Svg };

// By the extension, ".png" or ".svg" in any case; empty for any other.
std::optional<PictureFormat> pictureFormatOf(const QString& path);

QByteArray pngBytes(const QImage& image);

// Through a temporary file beside path; raises the platform's file errors, leaving no partial file.
void writePictureFile(const QString& path, const QByteArray& bytes);

} // namespace qimtara::drawing
