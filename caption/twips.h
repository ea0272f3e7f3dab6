#pragma once

#include <QtGlobal>

// Places on the canvas are kept in twips, 1/1440 inch: 15 twips to the pixel
// at the 96 dpi the design was drawn at.
constexpr int twipsPerPixel = 15;

// The pixel that a twip coordinate falls on, to the nearest pixel.
int twipsToPixel(float twips);

// A press point in twips for a pixel position, fractions kept.
inline float pixelToTwips(qreal pixel)
{
    return float(pixel * twipsPerPixel);
}

// Stores a coordinate as a whole number of twips: to the nearest integer, an
// exact half going to the even neighbour (2.5 -> 2, 3.5 -> 4). The result is
// 32-bit, so a press anywhere on a picture of any allowed size fits.
qint32 roundTwips(float twips);
