#pragma once

#include <QImage>

#include <array>

// Qt 6.4 widens a 16-bit bitmap's 5- or 6-bit channels by shifting alone,
// so full intensity 31 becomes 248 and white shows light grey. This spreads
// each channel Qt decoded under the given mask over the whole 0..255 range
// again. `image` is Format_RGB32 or Format_ARGB32; masks that are not
// contiguous runs of 1 to 8 bits are left alone.
void widenSixteenBitChannels(QImage &image, const std::array<quint32, 3> &redGreenBlueMasks);
