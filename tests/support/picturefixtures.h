#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>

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

// Top left, top right, bottom left, bottom right.
inline constexpr QRgb quarterColours[4] = {qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 220),
                                           qRgb(240, 220, 50)};

// Four flat quarters, so a view or a cut-out can be told apart by its colours.
inline QImage quarterPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, width / 2, height / 2, QColor(quarterColours[0]));
    painter.fillRect(width / 2, 0, width - width / 2, height / 2, QColor(quarterColours[1]));
    painter.fillRect(0, height / 2, width / 2, height - height / 2, QColor(quarterColours[2]));
    painter.fillRect(width / 2, height / 2, width - width / 2, height - height / 2,
                     QColor(quarterColours[3]));
    return image;
}
