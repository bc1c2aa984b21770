// Spiral pictures: the cells are already colour indices, so the image is a copy of the rows.
#include "picture_drawing/spiral_image.h"

#include <array>
#include <cstring>

namespace qimtara::drawing {

using pictures::CellKind;

QColor cellColour(CellKind kind)
{
    switch (kind) {
    case CellKind::Prime:
        return QColor(0x00, 0x00, 0x00);
    case CellKind::ValueOther:
        return QColor(0x00, 0x40, 0xff);
    case CellKind::ValuePrime:
        return QColor(0xc0, 0x00, 0x00);
    case CellKind::Other:
        break;
    }
    return QColor(0xff, 0xff, 0xff);
}

QImage spiralImage(const pictures::SpiralPicture& picture)
{
    QImage image(picture.size, picture.size, QImage::Format_Indexed8);
    image.setColorTable({cellColour(CellKind::Other).rgb(), cellColour(CellKind::Prime).rgb(),
                         cellColour(CellKind::ValueOther).rgb(), cellColour(CellKind::ValuePrime).rgb()});
    for (int row = 0; row < picture.size; ++row)
        std::memcpy(image.scanLine(row), &picture.cells[size_t(row) * size_t(picture.size)],
                    size_t(picture.size));
    return image;
}

namespace {

void appendNumber(QByteArray& out, qint64 value) { out += QByteArray::number(value); }

// "M x y h n v 1 h -n z" for each run of the kind along each row.
QByteArray runsPath(const pictures::SpiralPicture& picture, CellKind kind)
{
    QByteArray path;
    for (int row = 0; row < picture.size; ++row) {
        const CellKind* cells = &picture.cells[size_t(row) * size_t(picture.size)];
        for (int column = 0; column < picture.size;) {
            if (cells[column] != kind) {
                ++column;
                continue;
            }
            int end = column + 1;
            while (end < picture.size && cells[end] == kind)
                ++end;
            path += 'M';
            appendNumber(path, column);
            path += ' ';
            appendNumber(path, row);
            path += 'h';
            appendNumber(path, end - column);
            path += "v1h-";
            appendNumber(path, end - column);
            path += 'z';
            column = end;
        }
    }
    return path;
}

} // namespace

QByteArray spiralSvg(const pictures::SpiralPicture& picture)
{
    const QByteArray size = QByteArray::number(picture.size);
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\""
        + size + "\" height=\"" + size + "\" viewBox=\"0 0 " + size + ' ' + size
        + "\" shape-rendering=\"crispEdges\">\n<rect width=\"" + size + "\" height=\"" + size + "\" fill=\""
        + cellColour(CellKind::Other).name().toLatin1() + "\"/>\n";
    for (const CellKind kind : {CellKind::Prime, CellKind::ValueOther, CellKind::ValuePrime}) {
        const QByteArray path = runsPath(picture, kind);
        if (!path.isEmpty())
            svg += "<path fill=\"" + cellColour(kind).name().toLatin1() + "\" d=\"" + path + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace qimtara::drawing
