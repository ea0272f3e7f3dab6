#pragma once

#include <QIODevice>

#include "picture/pictureloader.h"

// PNG pictures are decoded through libpng here rather than by Qt's reader.
// Qt 6.4 draws stripes for a 16-bit truecolour picture with a transparent
// key colour, refuses a file cut short outright, and lets libpng print its
// errors straight to the terminal. Here a file cut short shows the rows it
// holds and is marked incomplete, as bitmaps and JPEGs are.

// Decodes the PNG at the device's position into Format_ARGB32, transparency
// kept as alpha.
LoadedPicture decodePng(QIODevice &device);
