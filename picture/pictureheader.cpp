#include "picture/pictureheader.h"

#include <climits>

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
constexpr quint32 os2CoreHeaderSize = 12;
constexpr quint32 os2HeaderMinimum = 16; // OS/2 2.x headers may stop after the bit depth
constexpr quint32 compressionFieldEnd = 20;

bool isPixelDepth(quint32 bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 ||
           bits == 32;
}

// Every operand is a field the file chooses: the offset and a compressed
// size below 2^32, a row below 2^35 bytes, a height below 2^32 rows. Their
// product can pass 2^63, so it is checked before it is formed; a length
// that cannot be represented is reported as the largest one, which no file
// reaches.
qint64 checkedLength(qint64 dataOffset, qint64 rowBytes, qint64 rows)
{
    if (rows > 0 && rowBytes > (LLONG_MAX - dataOffset) / rows)
        return LLONG_MAX;
    return dataOffset + rowBytes * rows;
}

PictureHeader bmpHeader(const QByteArray &b)
{
    if (b.size() < 26)
        return {};
    const quint32 infoSize = le32(b, 14);
    if (infoSize == os2CoreHeaderSize) // 16-bit unsigned dimensions, always bottom-up
        return {QSize(le16(b, 18), le16(b, 20)), -1};
    if (infoSize < os2HeaderMinimum || b.size() < 38)
        return {};
    // Refused before any arithmetic: a width of zero or below, and the one
    // height whose magnitude does not fit in 32 bits.
    const qint32 width = qint32(le32(b, 18));
    const qint32 storedHeight = qint32(le32(b, 22)); // negative: rows stored top-down
    if (width <= 0 || storedHeight == 0 || storedHeight == INT_MIN)
        return {};
    const qint32 height = storedHeight < 0 ? -storedHeight : storedHeight;
    PictureHeader header;
    header.size = QSize(width, height);
    const quint32 bits = le16(b, 28);
    const quint32 compression = infoSize >= compressionFieldEnd ? le32(b, 30) : bmpRgb;
    const qint64 dataOffset = le32(b, 10);
    if (bits == 16 && compression == bmpRgb)
        header.sixteenBitMasks = {0x7C00, 0x03E0, 0x001F}; // 5 bits each
    if (bits == 16 && compression == bmpBitfields && b.size() >= 66)
        header.sixteenBitMasks = {le32(b, 54), le32(b, 58), le32(b, 62)};
    if (compression == bmpRgb || compression == bmpBitfields) {
        if (isPixelDepth(bits)) {
            const qint64 rowBytes = (qint64(width) * bits + 31) / 32 * 4;
            header.expectedBytes = checkedLength(dataOffset, rowBytes, height);
        }
    } else if (infoSize >= 40) {
        header.expectedBytes = dataOffset + qint64(le32(b, 34)); // compressed size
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
