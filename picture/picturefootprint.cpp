#include "picture/picturefootprint.h"

#include <QFile>
#include <QImageReader>

#include <new>

#include "picture/formatsniffer.h"
#include "picture/heifdecoder.h"
#include "picture/jpegscan.h"
#include "picture/pictureformats.h"
#include "picture/pictureheader.h"
#include "picture/pictureloader.h"
#include "picture/webpcodec.h"

namespace {

// A HEIF file's size is in its boxes, which may lie anywhere in the file:
// libheif reads them all, no pixel. The primary image's size is shown
// turned, as the file says.
QSize heifFileSize(QIODevice &device)
{
#ifdef MORVANE_WITH_HEIF
    const qint64 start = device.pos();
    if (device.size() - start > maxPicturePixels * 4)
        return {};
    QSize size;
    try {
        size = heifSize(device.readAll());
    } catch (const std::bad_alloc &) {
    }
    device.seek(start);
    return size;
#else
    Q_UNUSED(device);
    return {};
#endif
}

QSize claimedSize(QIODevice &device, PictureFormat format, const QByteArray &head)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return scanJpeg(device, 0).frameSize; // the frame header comes before the first scan
#ifdef MORVANE_WITH_WEBP
    case PictureFormat::WebP:
        return webpSize(head);
#endif
    case PictureFormat::Heic:
    case PictureFormat::Avif:
        return heifFileSize(device);
    default:
        return readPictureHeader(format, head).size;
    }
}

// Walks the chunks up to the first image data: a PNG is transparent when
// its colour type has an alpha channel or a transparency chunk comes first.
bool pngIsOpaque(QIODevice &device, const QByteArray &head)
{
    constexpr int colourTypeOffset = 25, firstChunkAfterHeader = 33;
    if (head.size() <= colourTypeOffset || (quint8(head.at(colourTypeOffset)) & 4))
        return false;
    const qint64 start = device.pos();
    bool opaque = false;
    for (qint64 at = start + firstChunkAfterHeader; device.seek(at);) {
        const QByteArray chunk = device.read(8);
        if (chunk.size() < 8 || chunk.endsWith("tRNS"))
            break;
        if (chunk.endsWith("IDAT")) {
            opaque = true;
            break;
        }
        const quint32 length = quint8(chunk[0]) << 24 | quint8(chunk[1]) << 16 |
                               quint8(chunk[2]) << 8 | quint8(chunk[3]);
        at += 12 + qint64(length);
    }
    device.seek(start);
    return opaque;
}

// A colour JPEG and an opaque PNG decode straight into the program's 32-bit
// layout; a grey JPEG needs a quarter more for its 8-bit first form. Every
// other picture may be decoded into a layout of its own first and then
// flattened, two buffers at once.
qint64 buffersInQuarters(QIODevice &device, PictureFormat format, const QByteArray &head)
{
    if (format == PictureFormat::Jpeg)
        return 5;
    // libheif's planes and its interleaved copy come before the program's
    // own two buffers.
    if (format == PictureFormat::Heic || format == PictureFormat::Avif)
        return 14;
    if (format == PictureFormat::Png && pngIsOpaque(device, head))
        return 4;
    return 8;
}

} // namespace

PictureFootprint pictureFootprint(QIODevice &device)
{
    const QByteArray head = device.peek(sniffHeadBytes);
    const PictureFormat format = sniffFormat(head).format;
    PictureFootprint footprint;
    if (format == PictureFormat::Foreign || format == PictureFormat::Unknown)
        return footprint;
    footprint.size = claimedSize(device, format, head);
    if (!footprint.size.isValid())
        return footprint;
    // A picture over the pixel limit is refused before anything is decoded;
    // its claim, up to 2^62 pixels, would overflow the product below.
    const qint64 pixels = qint64(footprint.size.width()) * footprint.size.height();
    if (pixels <= maxPicturePixels)
        footprint.bytes = pixels * 4 * buffersInQuarters(device, format, head) / 4;
    // libwebp and libheif decode from the whole file, read into memory.
    const PictureCodec decoder = formatRow(format)->decoder;
    if (pixels <= maxPicturePixels &&
        (decoder == PictureCodec::Libwebp || decoder == PictureCodec::Libheif))
        footprint.bytes += device.size() - device.pos();
    return footprint;
}

namespace {

// Opening a named pipe waits for a writer for ever, and a device may never
// end: only an ordinary file is opened, as the loader does.
bool openOrdinaryFile(QFile &file)
{
    return refusalBeforeOpening(file.fileName()).isEmpty() && file.open(QIODevice::ReadOnly) &&
           !file.isSequential();
}

} // namespace

PictureFootprint pictureFootprint(const QString &path)
{
    QFile file(path);
    if (!openOrdinaryFile(file))
        return {};
    return pictureFootprint(file);
}

QSize uprightPictureSize(const QString &path)
{
    QFile file(path);
    if (!openOrdinaryFile(file))
        return {};
    const QByteArray head = file.peek(sniffHeadBytes);
    const PictureFormat format = sniffFormat(head).format;
    if (format == PictureFormat::Foreign || format == PictureFormat::Unknown)
        return {};
    if (format != PictureFormat::Jpeg) // only a JPEG is turned upright by its EXIF orientation
        return claimedSize(file, format, head);
    QImageReader reader(&file, qtFormatName(format));
    reader.setAutoTransform(true);
    return uprightSize(reader);
}
