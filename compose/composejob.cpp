#include "compose/composejob.h"

#include "caption/captionlines.h"
#include "caption/captionpainter.h"
#include "compose/composegeometry.h"
#include "compose/composeplan.h"
#include "compose/composerecipe.h"
#include "picture/gray.h"
#include "picture/picturefootprint.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"

#include <QBuffer>
#include <QCoreApplication>

namespace {

LoadedPicture load(const QString &input, const QByteArray &standardInput)
{
    if (input != QLatin1String("-"))
        return loadPicture(input);
    if (standardInput.isEmpty())
        return LoadedPicture::failure(
            QCoreApplication::translate("Compose", "标准输入没有数据，不是图片"));
    QBuffer buffer;
    buffer.setData(standardInput);
    buffer.open(QIODevice::ReadOnly);
    return decodePicture(buffer);
}

QString outsideWarning(const QRect &box, const QSize &picture)
{
    return QCoreApplication::translate(
               "Compose",
               "文字完全在图片之外（文字框从 %1,%2 起，%3×%4；图片 %5×%6 像素），没有画上")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(picture.width())
        .arg(picture.height());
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
        outcome.warnings << outsideWarning(placed.box, picture.size());
    setLayoutResolution(picture);
    paintCaptionLines(picture, placed.box.topLeft(), recipe.text, placed.style,
                      lineAlignment(recipe.gravity));
    if (recipe.gray && grayImage(picture) == PictureError::OutOfMemory)
        outcome.error = outOfMemory(QCoreApplication::translate("Compose", "把图片变成黑白"));
}

void store(const QImage &image, const ComposeTask &task, ComposeOutcome &outcome)
{
    if (task.output != QLatin1String("-")) {
        const SaveResult saved = savePicture(image, task.output, task.format);
        outcome.written = saved.ok;
        // The reporter names the output; the saver's reason says what became of it.
        if (!saved.ok)
            outcome.error = saved.error;
        return;
    }
    outcome.encoded = encodePicture(image, task.format);
    outcome.written = !outcome.encoded.isEmpty();
    if (!outcome.written)
        outcome.error = QCoreApplication::translate("Compose", "无法把图片编码后写到标准输出");
}

} // namespace

ComposeOutcome composeFile(const ComposeRecipe &recipe, const ComposeTask &task,
                           const QByteArray &standardInput)
{
    ComposeOutcome outcome;
    LoadedPicture loaded = load(task.input, standardInput);
    if (!loaded.ok()) {
        outcome.error = loaded.error;
        return outcome;
    }
    outcome.pictureRead = true;
    if (!loaded.warning.isEmpty())
        outcome.warnings << loaded.warning;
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
    if (outcome.error.isEmpty())
        store(picture, task, outcome);
    return outcome;
}

qint64 composeNeed(const ComposeRecipe &recipe, const ComposeTask &task,
                   const QByteArray &standardInput)
{
    if (!task.refusal.isEmpty())
        return 0;
    PictureFootprint footprint;
    if (task.input == QLatin1String("-")) {
        QBuffer buffer;
        buffer.setData(standardInput);
        buffer.open(QIODevice::ReadOnly);
        footprint = pictureFootprint(buffer);
    } else {
        footprint = pictureFootprint(task.input);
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
    // The codecs' rows, the caption's painting and an encoded copy for
    // standard output are small beside the picture but not nothing.
    constexpr qint64 working = 8 * 1024 * 1024;
    return need + working + (task.output == QLatin1String("-") ? footprint.bytes / 2 : 0);
}
