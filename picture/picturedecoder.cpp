#include "picture/picturedecoder.h"

#include <QCoreApplication>
#include <QImageReader>

#include "picture/formatsniffer.h"
#include "picture/jpegscan.h"
#include "picture/opaqueimage.h"
#include "picture/pictureheader.h"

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
        return QCoreApplication::translate("Picture", "图片已损坏，无法读取");
    default:
        return QCoreApplication::translate("Picture", "图片已损坏或格式不受支持，无法读取");
    }
}

// Qt's readers decode into an image of the right size and format when
// given one. Handing them a blacked-out one means a bitmap that ends early
// shows black rows instead of whatever the memory held before.
QImage blankImage(const QSize &size, QImage::Format format)
{
    if (format == QImage::Format_Invalid)
        return {};
    QImage image(size, format);
    if (image.isNull())
        return {};
    if (image.format() <= QImage::Format_Indexed8)
        image.fill(0);
    else
        image.fill(Qt::black);
    return image;
}

LoadedPicture decodeWithQt(QIODevice &device, PictureFormat format, bool incomplete)
{
    QImageReader::setAllocationLimit(allocationLimitMiB);
    QImageReader reader(&device, qtFormatName(format));
    reader.setAutoTransform(true); // phone photos carry their orientation in EXIF
    const QSize size = reader.size();
    if (!size.isValid())
        return LoadedPicture::failure(readerFailure(reader));
    const QString tooBig = pictureSizeRefusal(size);
    if (!tooBig.isEmpty())
        return LoadedPicture::failure(tooBig);
    QImage image = blankImage(size, reader.imageFormat());
    if (!reader.read(&image))
        return LoadedPicture::failure(readerFailure(reader));
    LoadedPicture result;
    result.image = opaqueRgb32(image);
    if (result.image.isNull())
        return LoadedPicture::failure(
            QCoreApplication::translate("Picture", "内存不足，无法打开这么大的图片"));
    if (incomplete)
        result.warning = QCoreApplication::translate("Picture", "图片可能已损坏或不完整");
    return result;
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
            QCoreApplication::translate("Picture",
                                        "这是 %1 图片，本程序只能打开 JPEG、BMP、PNG 和 GIF 图片")
                .arg(sniffed.foreignName));
    }
    const Inspection inspection = inspect(device, sniffed.format, head);
    if (!inspection.error.isEmpty())
        return LoadedPicture::failure(inspection.error);
    return decodeWithQt(device, sniffed.format, inspection.incomplete);
}
