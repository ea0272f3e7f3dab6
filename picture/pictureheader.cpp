#include "picture/pictureheader.h"

#include <climits>
#include <cstdlib>

namespace {

// Byte by byte rather than qFromLittleEndian on constData(): callers check
// the length first, and this keeps every read inside the array visibly.
quint32 byteAt(const QByteArray &b, int at)
{
    return quint8(b.at(at));
}
quint16 le16(const QByteArray &b, int at)
{
    return quint16(byteAt(b, at) | byteAt(b, at + 1) << 8);
}
quint32 le32(const QByteArray &b, int at)
{
    return le16(b, at) | quint32(le16(b, at + 2)) << 16;
}
quint32 be32(const QByteArray &b, int at)
{
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 |
           byteAt(b, at + 3);
}

constexpr quint32 bmpRgb = 0;
constexpr quint32 bmpBitfields = 3;

PictureHeader bmpHeader(const QByteArray &b)
{
    if (b.size() < 26)
        return {};
    const quint32 infoSize = le32(b, 14);
    if (infoSize == 12) // OS/2 1.x core header: 16-bit dimensions
        return {QSize(le16(b, 18), le16(b, 20)), -1};
    if (infoSize < 40 || b.size() < 38)
        return {};
    const qint64 width = qint32(le32(b, 18));
    const qint64 height = std::llabs(qint32(le32(b, 22))); // negative: top-down rows
    PictureHeader header;
    if (width > 0 && width <= INT_MAX && height <= INT_MAX)
        header.size = QSize(int(width), int(height));
    const quint32 bits = le16(b, 28);
    const quint32 compression = le32(b, 30);
    const qint64 dataOffset = le32(b, 10);
    if (compression == bmpRgb || compression == bmpBitfields) {
        const qint64 stride = (width * bits + 31) / 32 * 4;
        const bool fits = height == 0 || stride <= (LLONG_MAX - dataOffset) / height;
        header.expectedBytes = fits ? dataOffset + stride * height : LLONG_MAX;
    } else {
        header.expectedBytes = dataOffset + le32(b, 34); // compressed size
    }
    return header;
}

PictureHeader pngHeader(const QByteArray &b)
{
    if (b.size() < 24 || b.mid(12, 4) != "IHDR")
        return {};
    const quint32 width = be32(b, 16), height = be32(b, 20);
    if (width > INT_MAX || height > INT_MAX)
        return {};
    return {QSize(int(width), int(height)), -1};
}

PictureHeader gifHeader(const QByteArray &b)
{
    if (b.size() < 10)
        return {};
    return {QSize(le16(b, 6), le16(b, 8)), -1};
}

} // namespace

PictureHeader readPictureHeader(PictureFormat format, const QByteArray &head)
{
    switch (format) {
    case PictureFormat::Bmp:
        return bmpHeader(head);
    case PictureFormat::Png:
        return pngHeader(head);
    case PictureFormat::Gif:
        return gifHeader(head);
    default:
        return {}; // JPEG sizes come from the marker walk
    }
}
