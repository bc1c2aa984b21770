// The spiral as a picture: one pixel per cell in its four colours, as an image or as SVG text.
#pragma once

#include "pictures/ulam_spiral.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace qimtara::drawing {

// The colour of each kind of cell.
QColor cellColour(pictures::CellKind kind);

// An 8-bit indexed image, one pixel per cell, the colour table indexed by CellKind.
QImage spiralImage(const pictures::SpiralPicture& picture);

// The same picture as SVG: a white square with one path per colour, each cell a unit square and
// runs of equal cells along a row merged.
QByteArray spiralSvg(const pictures::SpiralPicture& picture);

} // namespace qimtara::drawing
