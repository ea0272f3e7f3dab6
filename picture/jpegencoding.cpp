#include "picture/jpegencoding.h"

#include "picture/jpeglibrary.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QImageWriter>

#include <algorithm>
#include <cmath>

namespace {

// The resolution in whichever unit, inch or centimetre, states it closer,
// as Qt's writer chooses.
void setDensity(j_compress_ptr info, const QImage &image)
{
    const double perMeterX = image.dotsPerMeterX(), perMeterY = image.dotsPerMeterY();
    const double inchX = perMeterX * 2.54 / 100., inchY = perMeterY * 2.54 / 100.;
    const double offByInch = std::abs(inchX - qRound(inchX)) + std::abs(inchY - qRound(inchY));
    const double offByCm = (std::abs(perMeterX / 100. - qRound(perMeterX / 100.)) +
                            std::abs(perMeterY / 100. - qRound(perMeterY / 100.))) *
                           2.54;
    if (offByInch < offByCm) {
        info->density_unit = 1;
        info->X_density = UINT16(qRound(inchX));
        info->Y_density = UINT16(qRound(inchY));
    } else {
        info->density_unit = 2;
        info->X_density = UINT16((image.dotsPerMeterX() + 50) / 100);
        info->Y_density = UINT16((image.dotsPerMeterY() + 50) / 100);
    }
}

// The colour profile in APP2 segments of at most 65 519 bytes each.
QList<QByteArray> iccSegments(const QImage &image)
{
    const QByteArray profile = image.colorSpace().iccProfile();
    constexpr int largestPiece = 65533 - (12 + 2);
    const int pieces = int((profile.size() + largestPiece - 1) / largestPiece);
    QList<QByteArray> segments;
    if (pieces >= 256)
        return segments;
    for (int piece = 0; piece < pieces; ++piece)
        segments << QByteArray("ICC_PROFILE", 12) + char(piece + 1) + char(pieces) +
                        profile.mid(qsizetype(piece) * largestPiece, largestPiece);
    return segments;
}

// The bytes Qt's writer gives for a picture of 32-bit pixels without texts
// (standard Huffman tables, 4:2:0, the JFIF segment with the resolution,
// then the colour profile), encoded straight from the picture's memory
// instead of a row copied pixel by pixel; empty when libjpeg fails.
QByteArray encodeOwnPixels(const QImage &image, int quality)
{
    const QList<QByteArray> profile = iccSegments(image);
    return compressToBytes(qsizetype(image.width()) * image.height() / 4, [&](j_compress_ptr info) {
        info->image_width = JDIMENSION(image.width());
        info->image_height = JDIMENSION(image.height());
        info->input_components = 4;
        info->in_color_space = qtPixelBytes;
        jpeg_set_defaults(info);
        setDensity(info, image);
        jpeg_set_quality(info, std::clamp(quality, 0, 100), TRUE);
        jpeg_start_compress(info, TRUE);
        for (const QByteArray &segment : profile)
            jpeg_write_marker(info, JPEG_APP0 + 2,
                              reinterpret_cast<const JOCTET *>(segment.constData()),
                              unsigned(segment.size()));
        writeRows(info, image);
        jpeg_finish_compress(info);
    });
}

bool hasOwnPixelLayout(const QImage &image)
{
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return true;
    default:
        return false;
    }
}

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
    if (hasOwnPixelLayout(image) && image.textKeys().isEmpty()) {
        QByteArray own = encodeOwnPixels(image, quality);
        if (!own.isEmpty())
            return withJpegSegments(own, segments);
    }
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
