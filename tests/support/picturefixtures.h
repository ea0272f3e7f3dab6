#pragma once

#include <QImage>

// Pictures the tests make instead of reading fixture files.

// Pixel-to-pixel noise from a fixed seed: no two neighbours alike, so any
// pixel taken from the wrong place or scaled the wrong way shows.
inline QImage noisePicture(int width, int height, quint32 seed)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = 0xff000000u | (seed >> 8);
        }
    }
    return picture;
}
