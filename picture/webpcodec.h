#pragma once

#include "picture/pictureloader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// WebP pictures are decoded and encoded through libwebp directly rather than
// by an image plugin, so the size limit, a file cut short and every error
// are the program's own.

// Decodes a WebP file's bytes into Format_ARGB32, transparency kept as
// alpha. Of an animation only the first frame is shown, on the animation's
// canvas. A file cut short shows the rows it holds and is marked incomplete.
LoadedPicture decodeWebp(const QByteArray &data);

// The picture's size from its header alone, or an invalid size when the
// header cannot be read.
QSize webpSize(const QByteArray &head);

struct WebpEncoding
{
    int quality = 90; // 0-100, for the lossy encoding
    bool lossless = false;
};

// The image as a WebP file, or an empty array with the reason in error.
// A WebP picture is at most 16383 pixels on a side.
QByteArray encodeWebp(const QImage &image, const WebpEncoding &encoding, QString *error);

constexpr int largestWebpSide = 16383;
