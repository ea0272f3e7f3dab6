#pragma once

// Small pictures made on the spot for the picture tests: encoded by Qt,
// by ImageMagick or libjpeg-turbo's tools where Qt cannot, or built byte by
// byte where a damaged or unusual file is the point.

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QtEndian>

#include <cstdlib>

namespace fixtures {

// Pixel-to-pixel noise from a fixed seed: no two neighbours alike, so any
// pixel taken from the wrong place or scaled the wrong way shows.
inline QImage noise(int width, int height, quint32 seed)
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
inline constexpr QRgb quadrantColours[4] = {qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 220),
                                            qRgb(240, 220, 50)};

// Four flat quadrants: survives GIF's palette exactly and JPEG nearly so, and
// a view or a cut-out can be told apart by its colours.
inline QImage quadrants(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, quadrantColours[(y >= height / 2) * 2 + (x >= width / 2)]);
    }
    return image;
}

inline QByteArray encode(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(100);
    writer.setProgressiveScanWrite(progressive);
    return writer.write(image) ? bytes : QByteArray();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs an outside tool; false when it is missing or fails.
inline bool runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

inline int largestChannelDifference(QRgb a, QRgb b)
{
    return qMax(qMax(std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b))),
                std::abs(qBlue(a) - qBlue(b)));
}

// Pixels closer than `margin` to the quadrant edges are left out: JPEG's
// halved colour resolution smears colour a few pixels across an edge.
inline int largestDifference(const QImage &a, const QImage &b, int margin = 0)
{
    const auto nearEdge = [margin](int at, int size) {
        return std::abs(at - size / 2 + 0.5) < margin;
    };
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (!nearEdge(x, a.width()) && !nearEdge(y, a.height()))
                worst = qMax(worst, largestChannelDifference(a.pixel(x, y), b.pixel(x, y)));
        }
    }
    return worst;
}

inline void put16(QByteArray &b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}
inline void put32(QByteArray &b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

// A file header plus BITMAPINFOHEADER and a palette; pixel data follows.
inline QByteArray bitmapHeader(int width, int height, int bits, int compression,
                               const QList<QRgb> &palette, int dataSize)
{
    const int offset = 54 + 4 * int(palette.size());
    QByteArray b(offset, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, quint32(offset + dataSize));
    put32(b, 10, quint32(offset));
    put32(b, 14, 40);
    put32(b, 18, quint32(width));
    put32(b, 22, quint32(height));
    put16(b, 26, 1);
    put16(b, 28, quint16(bits));
    put32(b, 30, quint32(compression));
    put32(b, 34, quint32(dataSize));
    put32(b, 46, quint32(palette.size()));
    for (int i = 0; i < palette.size(); ++i)
        put32(b, 54 + 4 * i, palette[i] & 0xFFFFFF); // blue, green, red, reserved
    return b;
}

// 8 × 2 pixels, 4-bit run-length coded. Row pixels (palette indexes):
// bottom 1 2 1 2 3 3 3 3, top 2 2 2 2 2 2 0 1.
inline QByteArray rle4Bitmap()
{
    const QByteArray data("\x04\x12\x04\x33\x00\x00"
                          "\x06\x22\x02\x01\x00\x00"
                          "\x00\x01",
                          14);
    QList<QRgb> palette(16, qRgb(0, 0, 0));
    palette[0] = qRgb(10, 10, 10);
    palette[1] = qRgb(255, 0, 0);
    palette[2] = qRgb(0, 255, 0);
    palette[3] = qRgb(0, 0, 255);
    return bitmapHeader(8, 2, 4, 2, palette, int(data.size())) + data;
}

// CRC-32 as PNG chunks carry it.
inline quint32 pngCrc(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// One PNG chunk: its length (or a claimed one), type, data and CRC.
inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data, quint32 claimed)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(claimed, chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(pngCrc(type + data), crc.data());
    return chunk + crc;
}

// The shape of libpng's own huge_*_chunk test files: a 1x1 grey PNG whose
// chunk of the given type claims 1 GiB and holds nothing; 57 bytes in all.
inline QByteArray pngWithHugeChunk(const QByteArray &type)
{
    QByteArray header(13, '\0');
    qToBigEndian(quint32(1), header.data());
    qToBigEndian(quint32(1), header.data() + 4);
    header[8] = 8; // bits per sample; grey, deflate, no filter, no interlace
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + pngChunk("IHDR", header, 13) +
           pngChunk(type, {}, 1u << 30) + pngChunk("IEND", {}, 0);
}

// Places an EXIF block carrying only an orientation tag right after SOI.
inline QByteArray withExifOrientation(const QByteArray &jpeg, quint16 orientation)
{
    QByteArray tiff("II*\0\x08\0\0\0"
                    "\x01\0"
                    "\x12\x01\x03\0\x01\0\0\0"
                    "\0\0\0\0"
                    "\0\0\0\0",
                    26);
    put16(tiff, 18, orientation);
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1\0\0", 4);
    qToBigEndian(quint16(payload.size() + 2), segment.data() + 2);
    return jpeg.left(2) + segment + payload + jpeg.mid(2);
}

// Repeats a progressive JPEG's last scan until the file has `scans` scans:
// the decoder accepts the repeats and passes over the picture once more
// for each, which is what makes such files slow.
inline QByteArray withScanCount(const QByteArray &progressive, int scans)
{
    const QByteArray sos("\xFF\xDA", 2);
    const qsizetype last = progressive.lastIndexOf(sos);
    const qsizetype end = progressive.size() - 2; // before EOI
    const QByteArray lastScan = progressive.mid(last, end - last);
    QByteArray result = progressive.left(end);
    for (qsizetype have = progressive.count(sos); have < scans; ++have)
        result += lastScan;
    return result + progressive.mid(end);
}

} // namespace fixtures
