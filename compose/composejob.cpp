#include "compose/composejob.h"

#include "caption/canvassurface.h"
#include "compose/composegeometry.h"
#include "compose/composeplan.h"
#include "compose/composerecipe.h"
#include "picture/gray.h"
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

void drawOn(CanvasSurface &surface, const ComposeRecipe &recipe, ComposeOutcome &outcome)
{
    const PlacedCaption placed = placeCaption(recipe, surface.image().size());
    if (!recipe.text.isEmpty() && !placed.box.intersects(surface.image().rect()))
        outcome.warnings << outsideWarning(placed.box, surface.image().size());
    // The window's own surface and painter, so both give the same pixels.
    surface.drawText(recipe.text, placed.style, placed.box.topLeft());
    if (recipe.gray) {
        grayImage(surface.imageForPixelWork());
        surface.refresh();
    }
}

void store(const QImage &image, const ComposeTask &task, ComposeOutcome &outcome)
{
    if (task.output != QLatin1String("-")) {
        const SaveResult saved = savePicture(image, task.output, task.format);
        outcome.written = saved.ok;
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
    const LoadedPicture loaded = load(task.input, standardInput);
    if (!loaded.ok()) {
        outcome.error = loaded.error;
        return outcome;
    }
    if (!loaded.warning.isEmpty())
        outcome.warnings << loaded.warning;
    CanvasSurface surface;
    if (recipe.crop.isValid() || recipe.resize.isValid()) {
        const ReshapedPicture reshaped = cropThenResize(loaded.image, recipe.crop, recipe.resize);
        if (!reshaped.ok()) {
            outcome.error = reshaped.error;
            return outcome;
        }
        surface.setPicture(reshaped.image);
    } else {
        surface.setPicture(loaded.image);
    }
    drawOn(surface, recipe, outcome);
    store(surface.image(), task, outcome);
    return outcome;
}
