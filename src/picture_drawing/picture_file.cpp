// Pictures go through the same safe replacement as the program's other files.
#include "picture_drawing/picture_file.h"

#include "results/safe_file.h"

#include <QBuffer>
#include <QImageWriter>

namespace qimtara::drawing {

QByteArray pngBytes(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // Qt's 0-100 scale maps onto zlib's levels 0-9; 12 is level 1, the fastest that compresses:
    // the largest spiral takes 84 ms of processor time and 1.7 MB instead of 543 ms and 1.0 MB.
    writer.setCompression(12);
    writer.write(image);
    return buffer.data();
}

void writePictureFile(const QString& path, const QByteArray& bytes)
{
    results::replaceFileSafely(path, bytes);
}

} // namespace qimtara::drawing
