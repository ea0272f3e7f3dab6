#include "picture/picturepreview.h"

#include <QFile>
#include <QImageReader>

#include "picture/formatsniffer.h"
#include "picture/heifdecoder.h"
#include "picture/imageiomessages.h"
#include "picture/jpegscan.h"
#include "picture/opaqueimage.h"
#include "picture/pictureformats.h"
#include "picture/pictureloader.h"

#include <cmath>

namespace {

// The picture's size once fitted into the space, never enlarged, rounded up
// so the reduction chosen covers it whatever way the view rounds.
QSize fittedInto(const QSize &picture, const QSize &space)
{
    const double zoom = std::min(
        {1.0, double(space.width()) / picture.width(), double(space.height()) / picture.height()});
    return QSize(int(std::ceil(picture.width() * zoom)), int(std::ceil(picture.height() * zoom)));
}

// Asking for whole fractions rounded down makes Qt's JPEG reader pick
// exactly that DCT scale (it rounds the other way itself and at most trims a
// pixel at the edge afterwards).
QSize reducedBy(const QSize &size, int divisor)
{
    return QSize(size.width() / divisor, size.height() / divisor);
}

// The largest divisor whose reduction still covers the fitted picture, or 1.
int reductionFor(const QSize &upright, const QSize &shownIn)
{
    const QSize fitted = fittedInto(upright, shownIn);
    for (int divisor : {8, 4, 2}) {
        const QSize reduced = reducedBy(upright, divisor);
        if (reduced.width() >= fitted.width() && reduced.height() >= fitted.height())
            return divisor;
    }
    return 1;
}

bool isCompleteAllowedJpeg(QFile &file)
{
    if (sniffFormat(file.peek(sniffHeadBytes)).format != PictureFormat::Jpeg)
        return false;
    const JpegLayout layout = scanJpeg(file);
    return layout.complete && !layout.tooManyScans && layout.frameSize.isValid() &&
           pictureSizeRefusal(layout.frameSize).isEmpty();
}

bool isHeif(QFile &file)
{
    const PictureFormatRow *row = formatRow(sniffFormat(file.peek(sniffHeadBytes)).format);
    return row && row->decoder == PictureCodec::Libheif;
}

// A HEIF file is read whole to find its boxes; a photo's is a few megabytes.
constexpr qint64 largestPreviewedHeifFile = 256 * 1024 * 1024;

QByteArray readHeif(QFile &file)
{
    if (file.size() > largestPreviewedHeifFile)
        return {};
    ImageIoMessages quiet; // damage is the full decode's to report
    return file.readAll();
}

PreviewPlan planHeifPreview(QFile &file, const QSize &shownIn)
{
#ifdef MORVANE_WITH_HEIF
    const QByteArray bytes = readHeif(file);
    const QSize upright = heifSize(bytes);
    if (!upright.isValid() ||
        qint64(upright.width()) * upright.height() < smallestPreviewedPixels ||
        !pictureSizeRefusal(upright).isEmpty())
        return {};
    const QSize fitted = fittedInto(upright, shownIn);
    if (fitted == upright)
        return {};
    const QSize thumbnail = heifThumbnailSize(bytes, fitted);
    if (!thumbnail.isValid())
        return {};
    return {file.fileName(), upright, thumbnail, PreviewPlan::Source::HeifThumbnail};
#else
    Q_UNUSED(file);
    Q_UNUSED(shownIn);
    return {};
#endif
}

QImage decodeHeifPreview(QFile &file, const PreviewPlan &plan)
{
#ifdef MORVANE_WITH_HEIF
    const QImage thumbnail = decodeHeifThumbnail(readHeif(file), plan.decodeSize);
    if (thumbnail.size() != plan.decodeSize)
        return {};
    return opaqueRgb32(thumbnail);
#else
    Q_UNUSED(file);
    Q_UNUSED(plan);
    return {};
#endif
}

} // namespace

PreviewPlan planPreview(const QString &path, const QSize &shownIn)
{
    if (shownIn.isEmpty() || !refusalBeforeOpening(path).isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (isHeif(file))
        return planHeifPreview(file, shownIn);
    if (!isCompleteAllowedJpeg(file))
        return {};
    QImageReader reader(&file, "jpeg");
    const QSize stored = reader.size();
    if (!stored.isValid() || qint64(stored.width()) * stored.height() < smallestPreviewedPixels)
        return {};
    const QSize upright = uprightSize(reader);
    const int divisor = reductionFor(upright, shownIn);
    if (divisor == 1)
        return {};
    return {path, upright, reducedBy(stored, divisor)};
}

QImage decodePreview(const PreviewPlan &plan)
{
    if (!plan.isValid())
        return {};
    QFile file(plan.path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    if (plan.source == PreviewPlan::Source::HeifThumbnail)
        return decodeHeifPreview(file, plan);
    ImageIoMessages quiet; // damage is the full decode's to report
    QImageReader reader(&file, "jpeg");
    reader.setAutoTransform(true);
    reader.setScaledSize(plan.decodeSize);
    QImage reduced;
    if (!reader.read(&reduced))
        return {};
    return opaqueRgb32(reduced);
}
