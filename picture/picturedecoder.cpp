#include "picture/picturedecoder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageReader>

#include "picture/filebytes.h"
#include "picture/formatsniffer.h"
#include "picture/heifdecoder.h"
#include "picture/imageiomessages.h"
#include "picture/jpegscan.h"
#include "picture/jpegsegments.h"
#include "picture/opaqueimage.h"
#include "picture/pictureformats.h"
#include "picture/pictureheader.h"
#include "picture/picturememory.h"
#include "picture/pngdecoder.h"
#include "picture/sixteenbitcolours.h"
#include "picture/webpcodec.h"

#include <new>

namespace {

// Qt's own guard against huge allocations, matched to the pixel limit at
// four bytes a pixel with a quarter spare for decoders' working buffers.
constexpr int allocationLimitMiB = int(maxPicturePixels * 4 * 5 / 4 / (1024 * 1024));

// What the file claims about itself before any pixel is decoded.
struct Inspection
{
    QString error;
    QSize size;
    bool incomplete = false;
    std::array<quint32, 3> sixteenBitMasks{};
};

Inspection inspect(QIODevice &device, PictureFormat format, const QByteArray &head)
{
    Inspection found;
    if (format == PictureFormat::Jpeg) {
        const JpegLayout layout = scanJpeg(device);
        if (layout.tooManyScans) {
            found.error = QCoreApplication::translate(
                              "Picture", "这张 JPEG 图片分成了 %1 层以上的扫描，打开要极长时间，"
                                         "可能是有意构造的文件，不予打开")
                              .arg(maxJpegScans);
        }
        found.size = layout.frameSize;
        found.incomplete = !layout.complete;
    } else {
        const PictureHeader header = readPictureHeader(format, head);
        found.size = header.size;
        found.sixteenBitMasks = header.sixteenBitMasks;
        found.incomplete = header.expectedBytes > device.size() - device.pos();
    }
    if (found.error.isEmpty() && found.size.isValid())
        found.error = pictureSizeRefusal(found.size);
    return found;
}

QString readerFailure(const QImageReader &reader)
{
    switch (reader.error()) {
    case QImageReader::DeviceError:
        return QCoreApplication::translate("Picture", "读取文件时出错");
    case QImageReader::InvalidDataError:
        return damagedPictureError();
    default:
        return QCoreApplication::translate("Picture", "图片已损坏或格式不受支持，无法读取");
    }
}

// Qt's readers decode into an image of the right size and format when
// given one. A JPEG file that reaches its end marker has every row written
// by libjpeg, even where its data is damaged, so its target is left as it
// comes. Anything else starts blacked out, so missing pixels show black
// instead of whatever the memory held before: a file that ends early, a
// run-length bitmap that jumps past pixels or ends the picture early, a GIF
// frame that covers part of the screen, a PNG whose end is only found while
// decoding. Allocating it here also makes a shortage of memory an error of
// its own.
QImage decodeTarget(const QSize &size, QImage::Format format, bool writesEveryPixel)
{
    QImage image = allocatePicture(PictureStep::DecodeTarget, size, format);
    if (image.isNull() || writesEveryPixel)
        return image;
    if (image.format() <= QImage::Format_Indexed8)
        image.fill(0);
    else
        image.fill(Qt::black);
    return image;
}

// Qt 6.4 reports a negative height for a bitmap stored top-down; the
// header reader knows better. For any other failure Qt's answer stands: its
// reader could not make sense of the header, and asking it more (the pixel
// format) gives undefined values.
QSize decodedSize(const QImageReader &reader, PictureFormat format, const Inspection &inspection)
{
    const QSize size = reader.size();
    if (format == PictureFormat::Bmp && size.height() < 0 && inspection.size.isValid())
        return inspection.size;
    return size;
}

// The format a reader will decode into, or Format_Invalid where it does
// not say or says something out of range.
QImage::Format announcedFormat(const QImageReader &reader)
{
    const int format = int(reader.imageFormat());
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
        return QImage::Format_Invalid;
    return QImage::Format(format);
}

// Qt's reader drops the colour profile of a JPEG it turns upright by its
// EXIF orientation; read from the file's APP2 segments, it stays with the
// picture as it does for one stored upright.
QColorSpace jpegColourSpace(QIODevice &device, qint64 start)
{
    constexpr qint64 headerBytes = 4 * 1024 * 1024; // far more than any profile
    QByteArray file;
    if (const auto *held = dynamic_cast<const FileBytes *>(&device)) {
        file = QByteArray::fromRawData(held->bytes().constData() + start,
                                       held->bytes().size() - start);
    } else if (const auto *buffer = qobject_cast<const QBuffer *>(&device)) {
        file = QByteArray::fromRawData(buffer->data().constData() + start,
                                       buffer->data().size() - start);
    } else if (device.seek(start)) {
        file = device.peek(headerBytes);
    }
    QByteArray profile;
    for (const JpegSegment &segment : jpegSegments(file))
        if (segment.marker == jpegApp2Marker &&
            segment.body.startsWith(QByteArray("ICC_PROFILE\0", 12)))
            profile += segment.body.mid(14);
    return profile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(profile);
}

LoadedPicture decodeWithQt(QIODevice &device, PictureFormat format, const Inspection &inspection)
{
    const qint64 start = device.pos();
    QImageReader::setAllocationLimit(allocationLimitMiB);
    QImageReader reader(&device, qtFormatName(format));
    reader.setAutoTransform(true); // phone photos carry their orientation in EXIF
    const QSize size = decodedSize(reader, format, inspection);
    if (!size.isValid() || size.isEmpty())
        return LoadedPicture::failure(readerFailure(reader));
    const QString tooBig = pictureSizeRefusal(size);
    if (!tooBig.isEmpty())
        return LoadedPicture::failure(tooBig);
    QImage image;
    if (const QImage::Format announced = announcedFormat(reader);
        announced != QImage::Format_Invalid) {
        const bool writesEveryPixel = format == PictureFormat::Jpeg && !inspection.incomplete;
        image = decodeTarget(size, announced, writesEveryPixel);
        if (image.isNull())
            return LoadedPicture::outOfMemory();
    }
    ImageIoMessages messages;
    if (!reader.read(&image)) {
        if (messages.sawMemoryShortage())
            return LoadedPicture::outOfMemory();
        return LoadedPicture::failure(readerFailure(reader));
    }
    LoadedPicture result;
    result.image = std::move(image); // the sole owner, so widening writes in place
    if (format == PictureFormat::Jpeg && !result.image.colorSpace().isValid())
        result.image.setColorSpace(jpegColourSpace(device, start));
    widenSixteenBitChannels(result.image, inspection.sixteenBitMasks);
    if (inspection.incomplete || messages.sawDamage())
        result.warning = incompletePictureWarning();
    return result;
}

// libwebp and libheif decode from memory: the whole file is read first. A
// file larger than the largest picture it could hold uncompressed is no
// picture this program opens.
LoadedPicture decodeFromMemory(QIODevice &device, PictureCodec codec)
{
    constexpr qint64 largestFile = maxPicturePixels * 4;
    if (device.size() - device.pos() > largestFile)
        return LoadedPicture::failure(
            QCoreApplication::translate("Picture", "图片文件太大，最多支持 %1 MB")
                .arg(largestFile / (1024 * 1024)));
    QByteArray data;
    try {
        data = device.readAll();
    } catch (const std::bad_alloc &) {
        return LoadedPicture::outOfMemory();
    }
    switch (codec) {
#ifdef MORVANE_WITH_WEBP
    case PictureCodec::Libwebp:
        return decodeWebp(data);
#endif
#ifdef MORVANE_WITH_HEIF
    case PictureCodec::Libheif:
        return decodeHeif(data);
#endif
    default:
        return LoadedPicture::failure(damagedPictureError());
    }
}

// Every picture leaves the decoder in the one layout the program works on.
LoadedPicture flattened(LoadedPicture decoded)
{
    if (!decoded.ok())
        return decoded;
    decoded.image = opaqueRgb32(decoded.image);
    if (decoded.image.isNull())
        return LoadedPicture::outOfMemory();
    return decoded;
}

} // namespace

QString pictureSizeRefusal(const QSize &size)
{
    if (qint64(size.width()) * size.height() <= maxPicturePixels)
        return {};
    return QCoreApplication::translate("Picture", "图片太大（%1 × %2 像素），最多支持 %3 亿像素")
        .arg(size.width())
        .arg(size.height())
        .arg(QString::number(double(maxPicturePixels) / 1e8, 'g', 3));
}

LoadedPicture decodeSeekable(QIODevice &device)
{
    const QByteArray head = device.peek(sniffHeadBytes);
    if (head.isEmpty())
        return LoadedPicture::failure(
            QCoreApplication::translate("Picture", "没有图片数据（内容是空的）"));
    const SniffedFormat sniffed = sniffFormat(head);
    if (sniffed.format == PictureFormat::Unknown)
        return LoadedPicture::failure(
            QCoreApplication::translate("Picture", "不是图片文件（无法识别文件内容）"));
    if (sniffed.format == PictureFormat::Foreign) {
        return LoadedPicture::failure(
            QCoreApplication::translate("Picture", "这是 %1 图片，本程序只能打开 %2 图片")
                .arg(sniffed.foreignName, readableFormatNames()));
    }
    const PictureCodec decoder = formatRow(sniffed.format)->decoder;
    if (decoder == PictureCodec::Libwebp || decoder == PictureCodec::Libheif)
        return flattened(decodeFromMemory(device, decoder));
    const Inspection inspection = inspect(device, sniffed.format, head);
    if (!inspection.error.isEmpty())
        return LoadedPicture::failure(inspection.error);
    if (sniffed.format == PictureFormat::Png)
        return flattened(decodePng(device));
    return flattened(decodeWithQt(device, sniffed.format, inspection));
}
