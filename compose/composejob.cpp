#include "compose/composejob.h"

#include "caption/captionlines.h"
#include "caption/captionpainter.h"
#include "compose/composegeometry.h"
#include "compose/composekeptjpeg.h"
#include "compose/composeplan.h"
#include "compose/composerecipe.h"
#include "picture/filebytes.h"
#include "picture/formatsniffer.h"
#include "picture/gray.h"
#include "picture/jpegsegments.h"
#include "picture/picturefootprint.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

#include <QBuffer>
#include <QColorSpace>
#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString standardStream = QStringLiteral("-");

QString emptyStandardInput()
{
    return QCoreApplication::translate("Compose", "标准输入没有数据，不是图片");
}

LoadedPicture decode(QByteArray bytes)
{
    FileBytes device(std::move(bytes));
    return decodePicture(device);
}

LoadedPicture load(const QString &input, const QByteArray &standardInput)
{
    if (input != standardStream)
        return loadPicture(input);
    if (standardInput.isEmpty())
        return LoadedPicture::failure(emptyStandardInput());
    return decode(standardInput);
}

// A JPEG written from a JPEG may keep the photo, and carries its metadata
// either way: the input is read whole first.
PictureFile readWhole(const QString &input, const QByteArray &standardInput)
{
    if (input != standardStream)
        return readPictureFile(input);
    if (standardInput.isEmpty())
        return {{}, emptyStandardInput()};
    return {standardInput, {}};
}

bool isJpeg(const QByteArray &bytes)
{
    return sniffFormat(bytes.left(sniffHeadBytes)).format == PictureFormat::Jpeg;
}

QString outOfMemory(const QString &step)
{
    return QCoreApplication::translate("Compose", "内存不足，无法%1").arg(step);
}

// Drawn straight into the decoded picture, which nothing else holds, with
// the painter and the 96 dpi layout of the window's canvas, so both give the
// same pixels without a second picture-sized buffer.
void drawOn(QImage &picture, const ComposeRecipe &recipe, ComposeOutcome &outcome)
{
    const PlacedCaption placed = placeCaption(recipe, picture.size());
    if (!recipe.text.isEmpty() && !placed.box.intersects(picture.rect()))
        outcome.warnings << captionOutsideWarning(placed.box, picture.size());
    setLayoutResolution(picture);
    paintCaptionLines(picture, placed.box.topLeft(), recipe.text, placed.style,
                      lineAlignment(recipe.gravity));
    if (recipe.gray && grayImage(picture) == PictureError::OutOfMemory)
        outcome.error = outOfMemory(QCoreApplication::translate("Compose", "把图片变成黑白"));
}

// A JPEG is written at the asked quality or size, with the EXIF, XMP and
// comments of the JPEG it came from; comments of another format's picture
// are written as Qt writes them, unless metadata is stripped.
JpegSettings jpegSettings(const ComposeRecipe &recipe, const QByteArray &jpegFile)
{
    JpegSettings settings;
    settings.quality = recipe.quality > 0 ? recipe.quality : JpegSettings::defaultQuality;
    settings.maxBytes = recipe.maxBytes;
    settings.segments = segmentsForReencodedPhoto(jpegSegments(jpegFile), recipe.metadata);
    settings.writeImageTexts = jpegFile.isEmpty() && recipe.metadata != MetadataKept::ColourOnly;
    return settings;
}

WebpEncoding webpEncoding(const ComposeRecipe &recipe)
{
    WebpEncoding encoding;
    if (recipe.quality > 0)
        encoding.quality = recipe.quality;
    encoding.lossless = recipe.lossless;
    return encoding;
}

void storeBytes(const QByteArray &bytes, const ComposeTask &task, ComposeOutcome &outcome)
{
    if (task.output == standardStream) {
        outcome.encoded = bytes;
        outcome.written = true;
        return;
    }
    const SaveResult saved = saveEncodedPicture(bytes, task.output);
    outcome.written = saved.ok;
    if (!saved.ok)
        outcome.error = saved.error;
}

void store(const QImage &image, const ComposeTask &task, const JpegSettings &jpeg,
           const WebpEncoding &webp, ComposeOutcome &outcome)
{
    if (task.output != standardStream) {
        const SaveResult saved = savePicture(image, task.output, task.format, jpeg, webp);
        outcome.written = saved.ok;
        // The reporter names the output; the saver's reason says what became of it.
        if (!saved.ok)
            outcome.error = saved.error;
        return;
    }
    const EncodedJpeg encoded = encodePictureFile(image, task.format, jpeg, webp);
    outcome.encoded = encoded.bytes;
    outcome.written = !outcome.encoded.isEmpty();
    if (!outcome.written)
        outcome.error =
            !encoded.error.isEmpty()
                ? encoded.error
                : QCoreApplication::translate("Compose", "无法把图片编码后写到标准输出");
}

// A JPEG from a JPEG: written from the photo's own coefficients where only
// the caption changes it, else decoded from the bytes read.
LoadedPicture loadForJpeg(const ComposeRecipe &recipe, const ComposeTask &task,
                          const QByteArray &standardInput, ComposeOutcome &outcome)
{
    PictureFile input = readWhole(task.input, standardInput);
    if (!input.error.isEmpty())
        return LoadedPicture::failure(input.error);
    if (!isJpeg(input.bytes))
        return decode(std::move(input.bytes));
    if (recipe.onlyCaptions()) {
        KeptJpeg kept = keepJpegPhoto(recipe, input.bytes);
        outcome.note = kept.note;
        if (!kept.bytes.isEmpty()) {
            outcome.pictureRead = outcome.photoKept = true;
            outcome.warnings << kept.warnings;
            storeBytes(kept.bytes, task, outcome);
            return {};
        }
    }
    LoadedPicture loaded = decode(input.bytes);
    if (loaded.ok())
        loaded.jpegFile = std::move(input.bytes);
    return loaded;
}

} // namespace

ComposeOutcome composeFile(const ComposeRecipe &recipe, const ComposeTask &task,
                           const QByteArray &standardInput)
{
    ComposeOutcome outcome;
    LoadedPicture loaded = task.format == SaveFormat::Jpeg
                               ? loadForJpeg(recipe, task, standardInput, outcome)
                               : load(task.input, standardInput);
    if (outcome.pictureRead) // written from the photo's coefficients
        return outcome;
    if (!loaded.ok()) {
        outcome.error = loaded.error;
        return outcome;
    }
    outcome.pictureRead = true;
    if (!loaded.warning.isEmpty())
        outcome.warnings << loaded.warning;
    // The colour profile stays with the picture through every step.
    const QColorSpace colourSpace = loaded.image.colorSpace();
    // Moved, not copied: a second holder would make the painter copy it.
    QImage picture = std::move(loaded.image);
    if (recipe.crop.isSet() || recipe.resize.isSet()) {
        ReshapedPicture reshaped =
            cropThenResize(picture, recipe.crop, recipe.resize, recipe.gravity);
        if (!reshaped.ok()) {
            outcome.error = reshaped.error;
            return outcome;
        }
        if (reshaped.image.isNull()) {
            outcome.error = outOfMemory(QCoreApplication::translate("Compose", "裁剪或缩放图片"));
            return outcome;
        }
        picture = std::move(reshaped.image);
    }
    drawOn(picture, recipe, outcome);
    if (picture.colorSpace() != colourSpace)
        picture.setColorSpace(colourSpace);
    if (outcome.error.isEmpty())
        store(picture, task, jpegSettings(recipe, loaded.jpegFile), webpEncoding(recipe), outcome);
    return outcome;
}

qint64 composeNeed(const ComposeRecipe &recipe, const ComposeTask &task,
                   const QByteArray &standardInput)
{
    if (!task.refusal.isEmpty())
        return 0;
    PictureFootprint footprint;
    qint64 fileBytes = 0;
    if (task.input == standardStream) {
        QBuffer buffer;
        buffer.setData(standardInput);
        buffer.open(QIODevice::ReadOnly);
        footprint = pictureFootprint(buffer);
        fileBytes = standardInput.size();
    } else {
        footprint = pictureFootprint(task.input);
        fileBytes = QFileInfo(task.input).size();
    }
    if (!footprint.size.isValid())
        return 0; // opening it fails before any picture is made
    qint64 need = footprint.bytes;
    // The cut and the resized picture live beside the decoded one.
    const QRect cut = cropArea(recipe.crop, footprint.size, recipe.gravity);
    if (recipe.crop.isSet())
        need += qint64(cut.width()) * cut.height() * 4;
    if (recipe.resize.isSet()) {
        const QSize resized = resizedSize(recipe.resize, cut.size());
        need += qint64(resized.width()) * resized.height() * 4;
    }
    if (task.format == SaveFormat::Jpeg) {
        // The file read whole and the one written; a photo kept as it is
        // holds its DCT coefficients instead of its pixels, up to six bytes
        // a pixel for full-resolution colour.
        need += 2 * fileBytes;
        if (recipe.onlyCaptions())
            need = std::max(need, qint64(footprint.size.width()) * footprint.size.height() * 6 +
                                      2 * fileBytes);
    }
    // The codecs' rows, the caption's painting and an encoded copy for
    // standard output are small beside the picture but not nothing.
    constexpr qint64 working = 8 * 1024 * 1024;
    return need + working + (task.output == standardStream ? footprint.bytes / 2 : 0);
}
