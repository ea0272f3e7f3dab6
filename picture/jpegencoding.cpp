#include "picture/jpegencoding.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageWriter>

namespace {

// The pixels without the texts Qt's writer would turn into comments, and
// with what it does write from: the colour space and the resolution.
QImage withoutTexts(const QImage &image)
{
    QImage bare(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                image.format());
    bare.setColorSpace(image.colorSpace());
    bare.setDotsPerMeterX(image.dotsPerMeterX());
    bare.setDotsPerMeterY(image.dotsPerMeterY());
    return bare;
}

QByteArray encodeAt(const QImage &image, int quality, const std::vector<JpegSegment> &segments)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    if (!writer.write(image))
        return {};
    return withJpegSegments(bytes, segments);
}

QString sizeText(qint64 bytes)
{
    if (bytes < 10 * 1024)
        return QCoreApplication::translate("Picture", "%1 字节").arg(bytes);
    return QCoreApplication::translate("Picture", "%1 KB").arg(double(bytes) / 1024, 0, 'f', 1);
}

// The file's size falls as the quality does, not quite always by a step at
// a time; a search between the lowest quality and the highest asked for
// finds a quality whose file fits while the next one up does not.
EncodedJpeg searchQuality(const QImage &image, const JpegSettings &settings, EncodedJpeg highest)
{
    int low = JpegSettings::lowestSearchedQuality;
    EncodedJpeg fitting{encodeAt(image, low, settings.segments), {}, low};
    if (fitting.bytes.isEmpty())
        return fitting;
    if (fitting.bytes.size() > settings.maxBytes) {
        fitting.error =
            QCoreApplication::translate("Picture", "即使质量降到 %1，文件也有 %2，超过了限定的 %3")
                .arg(low)
                .arg(sizeText(fitting.bytes.size()), sizeText(settings.maxBytes));
        fitting.bytes.clear();
        return fitting;
    }
    int high = highest.quality; // its file does not fit
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        QByteArray tried = encodeAt(image, middle, settings.segments);
        if (tried.isEmpty())
            return {};
        if (tried.size() <= settings.maxBytes) {
            low = middle;
            fitting = {std::move(tried), {}, middle};
        } else {
            high = middle;
        }
    }
    return fitting;
}

} // namespace

EncodedJpeg encodeJpeg(const QImage &image, const JpegSettings &settings)
{
    const QImage written = settings.writeImageTexts ? image : withoutTexts(image);
    EncodedJpeg result{
        encodeAt(written, settings.quality, settings.segments), {}, settings.quality};
    if (result.bytes.isEmpty() || settings.maxBytes <= 0 ||
        result.bytes.size() <= settings.maxBytes)
        return result;
    if (settings.quality <= JpegSettings::lowestSearchedQuality) {
        result.error =
            QCoreApplication::translate("Picture", "质量为 %1 的文件有 %2，超过了限定的 %3")
                .arg(settings.quality)
                .arg(sizeText(result.bytes.size()), sizeText(settings.maxBytes));
        result.bytes.clear();
        return result;
    }
    return searchQuality(written, settings, std::move(result));
}
