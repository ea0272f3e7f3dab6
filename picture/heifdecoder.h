#pragma once

#include "picture/pictureloader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// HEIF pictures (HEIC photos from phones, AVIF) are decoded through libheif:
// the primary image only, turned and mirrored as the file says (HEIF keeps
// that in the file, not in EXIF), 10- and 12-bit images reduced to 8 bits,
// its colour profile or colour description kept as the picture's colour
// space. Depth images and bursts are left alone; the thumbnail a phone
// stores beside its photo serves as the photo's preview.

// Decodes the file's bytes into Format_ARGB32, transparency kept as alpha,
// or into Format_RGB32 when the picture has none.
LoadedPicture decodeHeif(const QByteArray &data);

// The primary image's size as it will be shown (turned), from the file's
// boxes alone, before any pixel is decoded; invalid when they cannot be read.
QSize heifSize(const QByteArray &data);

// The size of the smallest thumbnail of the primary image that, as shown,
// covers atLeast and has the primary image's shape; invalid when the file
// has none.
QSize heifThumbnailSize(const QByteArray &data, const QSize &atLeast);

// That thumbnail decoded as decodeHeif() decodes the photo, turned as the
// photo is; a null image when there is none or it cannot be decoded.
QImage decodeHeifThumbnail(const QByteArray &data, const QSize &atLeast);
