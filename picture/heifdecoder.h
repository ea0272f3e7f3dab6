#pragma once

#include "picture/pictureloader.h"

#include <QByteArray>
#include <QSize>

// HEIF pictures (HEIC photos from phones, AVIF) are decoded through libheif:
// the primary image only, turned and mirrored as the file says (HEIF keeps
// that in the file, not in EXIF), 10- and 12-bit images reduced to 8 bits,
// its colour profile or colour description kept as the picture's colour
// space. Depth images, thumbnails and bursts are left alone.

// Decodes the file's bytes into Format_ARGB32, transparency kept as alpha,
// or into Format_RGB32 when the picture has none.
LoadedPicture decodeHeif(const QByteArray &data);

// The primary image's size as it will be shown (turned), from the file's
// boxes alone, before any pixel is decoded; invalid when they cannot be read.
QSize heifSize(const QByteArray &data);
