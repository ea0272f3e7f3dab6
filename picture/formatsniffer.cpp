#include "picture/formatsniffer.h"

#include "picture/pictureformats.h"

#include <QList>

namespace {

// Formats the program does not read, named so the refusal says what the file is.
struct Signature
{
    int offset;
    QByteArray bytes;
    const char *foreignName;
};

QByteArray raw(const char *bytes, int size)
{
    return QByteArray(bytes, size);
}

const QList<Signature> &foreignSignatures()
{
    static const QList<Signature> list = {
        {0, raw("II*\0", 4), "TIFF"},
        {0, raw("MM\0*", 4), "TIFF"},
        {0, raw("\x8AMNG\r\n\x1A\n", 8), "MNG"},
        {0, "/* XPM */", "XPM"},
        {0, "icns", "ICNS"},
        {0, "8BPS", "Photoshop (PSD)"},
        {0, raw("\0\0\0\x0CjP  ", 8), "JPEG 2000"},
        {0, raw("\xFF\x4F\xFF\x51", 4), "JPEG 2000"},
        {0, raw("\xFF\x0A", 2), "JPEG XL"},
        {0, "<svg", "SVG"},
    };
    return list;
}

bool matches(const QByteArray &head, int offset, const QByteArray &bytes)
{
    return head.mid(offset, bytes.size()) == bytes;
}

quint16 le16(const QByteArray &head, int at)
{
    return quint16(quint8(head[at]) | quint8(head[at + 1]) << 8);
}

// Four bytes "\0\0\1\0" or "\0\0\2\0" start many files that are no icon:
// an uncompressed TGA begins "\0\0\2\0" too. An icon or cursor also has at
// least one picture listed, and its first entry's reserved byte is zero and
// its data lies after the list.
const char *iconKind(const QByteArray &head)
{
    constexpr int directoryBytes = 6, entryBytes = 16;
    if (head.size() < directoryBytes + entryBytes || head[0] != 0 || head[1] != 0 || head[3] != 0)
        return nullptr;
    const int type = head[2], count = le16(head, 4);
    if ((type != 1 && type != 2) || count == 0 || head[directoryBytes + 3] != 0)
        return nullptr;
    const quint32 dataOffset =
        quint32(le16(head, directoryBytes + 12)) | quint32(le16(head, directoryBytes + 14)) << 16;
    if (dataOffset < quint32(directoryBytes + entryBytes * count))
        return nullptr;
    return type == 1 ? "ICO" : "CUR";
}

// TGA has no signature; its header is checked field by field: a colour map
// flag of 0 or 1, a known image type, a size and a usual pixel depth.
bool isTga(const QByteArray &head)
{
    constexpr int headerBytes = 18;
    if (head.size() < headerBytes)
        return false;
    const int colourMap = head[1], imageType = head[2], depth = quint8(head[16]);
    const bool knownType = imageType == 1 || imageType == 2 || imageType == 3 || imageType == 9 ||
                           imageType == 10 || imageType == 11;
    const bool usualDepth = depth == 8 || depth == 15 || depth == 16 || depth == 24 || depth == 32;
    return (colourMap == 0 || colourMap == 1) && knownType && usualDepth && le16(head, 12) > 0 &&
           le16(head, 14) > 0;
}

bool isNetpbm(const QByteArray &head)
{
    return head.size() >= 3 && head[0] == 'P' && head[1] >= '1' && head[1] <= '7' &&
           QByteArray(" \t\r\n").contains(head[2]);
}

} // namespace

SniffedFormat sniffFormat(const QByteArray &head)
{
    for (const PictureFormatRow &row : pictureFormats()) {
        for (const FormatSignature &signature : row.signatures) {
            if (!matches(head, signature.offset, signature.bytes))
                continue;
            if (row.readable())
                return {row.format, {}};
            return {PictureFormat::Foreign, QString::fromLatin1(row.name)};
        }
    }
    for (const Signature &s : foreignSignatures()) {
        if (matches(head, s.offset, s.bytes))
            return {PictureFormat::Foreign, QString::fromUtf8(s.foreignName)};
    }
    if (const char *icon = iconKind(head))
        return {PictureFormat::Foreign, QString::fromLatin1(icon)};
    if (isTga(head))
        return {PictureFormat::Foreign, QStringLiteral("TGA")};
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
