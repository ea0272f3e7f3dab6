#include "picture/formatsniffer.h"

#include <QList>

namespace {

struct Signature
{
    int offset;
    QByteArray bytes;
    const char *foreignName; // null for the formats that are opened
    PictureFormat format;
};

QByteArray raw(const char *bytes, int size)
{
    return QByteArray(bytes, size);
}

// Ordered so that a longer, more specific signature wins over a shorter one.
const QList<Signature> &signatures()
{
    static const QList<Signature> list = {
        {0, raw("\xFF\xD8\xFF", 3), nullptr, PictureFormat::Jpeg},
        {0, raw("\x89PNG\r\n\x1A\n", 8), nullptr, PictureFormat::Png},
        {0, "GIF87a", nullptr, PictureFormat::Gif},
        {0, "GIF89a", nullptr, PictureFormat::Gif},
        {0, "BM", nullptr, PictureFormat::Bmp},
        {0, raw("II*\0", 4), "TIFF", PictureFormat::Foreign},
        {0, raw("MM\0*", 4), "TIFF", PictureFormat::Foreign},
        {8, "WEBP", "WebP", PictureFormat::Foreign},
        {0, raw("\x8AMNG\r\n\x1A\n", 8), "MNG", PictureFormat::Foreign},
        {0, raw("\0\0\1\0", 4), "ICO", PictureFormat::Foreign},
        {0, raw("\0\0\2\0", 4), "CUR", PictureFormat::Foreign},
        {0, "/* XPM */", "XPM", PictureFormat::Foreign},
        {0, "icns", "ICNS", PictureFormat::Foreign},
        {0, "8BPS", "Photoshop (PSD)", PictureFormat::Foreign},
        {0, raw("\0\0\0\x0CjP  ", 8), "JPEG 2000", PictureFormat::Foreign},
        {0, raw("\xFF\x4F\xFF\x51", 4), "JPEG 2000", PictureFormat::Foreign},
        {0, raw("\xFF\x0A", 2), "JPEG XL", PictureFormat::Foreign},
        {4, "ftypavif", "AVIF", PictureFormat::Foreign},
        {4, "ftypheic", "HEIC", PictureFormat::Foreign},
        {4, "ftypmif1", "HEIF", PictureFormat::Foreign},
        {0, "<svg", "SVG", PictureFormat::Foreign},
    };
    return list;
}

bool isNetpbm(const QByteArray &head)
{
    return head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '7' &&
           QByteArray(" \t\r\n").contains(head[2]);
}

} // namespace

SniffedFormat sniffFormat(const QByteArray &head)
{
    for (const Signature &s : signatures()) {
        if (head.mid(s.offset, s.bytes.size()) == s.bytes)
            return {s.format, s.foreignName ? QString::fromUtf8(s.foreignName) : QString()};
    }
    if (isNetpbm(head))
        return {PictureFormat::Foreign, QStringLiteral("PNM (PBM/PGM/PPM)")};
    if (head.startsWith("<?xml") && head.contains("<svg"))
        return {PictureFormat::Foreign, QStringLiteral("SVG")};
    return {};
}

const char *qtFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    default:
        return "";
    }
}
