#pragma once

#include <QByteArray>
#include <QString>

// The kinds of picture this program knows (see pictureformats.h); anything
// else is named so the user learns what the file really is, whatever its
// name claims.
enum class PictureFormat { Jpeg, Bmp, Png, Gif, WebP, Heic, Avif, Foreign, Unknown };

struct SniffedFormat
{
    PictureFormat format = PictureFormat::Unknown;
    QString foreignName; // e.g. "TIFF" when format is Foreign
};

// A format of the table this build cannot read (built without its codec)
// comes back as Foreign with the format's name.

// Enough leading bytes for every signature sniffFormat() knows.
constexpr int sniffHeadBytes = 256;

SniffedFormat sniffFormat(const QByteArray &head);

// The name Qt's image plugins use for a format Qt decodes or encodes here.
const char *qtFormatName(PictureFormat format);
