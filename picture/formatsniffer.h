#pragma once

#include <QByteArray>
#include <QString>

// The four kinds of picture this program opens; anything else is named so
// the user learns what the file really is, whatever its name claims.
enum class PictureFormat { Jpeg, Bmp, Png, Gif, Foreign, Unknown };

struct SniffedFormat
{
    PictureFormat format = PictureFormat::Unknown;
    QString foreignName; // e.g. "TIFF" when format is Foreign
};

// Enough leading bytes for every signature sniffFormat() knows.
constexpr int sniffHeadBytes = 256;

SniffedFormat sniffFormat(const QByteArray &head);

// The name Qt's image plugins use for one of the four opened formats.
const char *qtFormatName(PictureFormat format);
