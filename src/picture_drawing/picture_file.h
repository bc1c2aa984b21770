// Writing a picture to the file its user names: the format follows the extension, and the file
// appears only once every byte is written.
#pragma once

#include "pictures/picture_format.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qimtara::drawing {

using pictures::PictureFormat;
using pictures::pictureFormatOf;

QByteArray pngBytes(const QImage& image);

// Through a temporary file beside path; raises the platform's file errors, leaving no partial file.
void writePictureFile(const QString& path, const QByteArray& bytes);

} // namespace qimtara::drawing
