#include "compose/composekeptjpeg.h"

#include "caption/captionlines.h"
#include "compose/composerecipe.h"
#include "picture/jpegcaptionpatch.h"

#include <QCoreApplication>

namespace {

PhotoCaption captionFor(const ComposeRecipe &recipe)
{
    const LineAlignment alignment = lineAlignment(recipe.gravity);
    PhotoCaption caption;
    caption.area = [&recipe, alignment](QSize upright) {
        const PlacedCaption placed = placeCaption(recipe, upright);
        return captionLinesPaintArea(placed.box.topLeft(), recipe.text, placed.style, alignment,
                                     upright.width());
    };
    caption.paint = [&recipe, alignment](QImage &part, QPoint origin, QSize upright) {
        const PlacedCaption placed = placeCaption(recipe, upright);
        paintCaptionLines(part, {origin, upright.width()}, placed.box.topLeft(), recipe.text,
                          placed.style, alignment);
    };
    return caption;
}

QString fallBackNote(const QString &reason)
{
    return QCoreApplication::translate("Compose", "整张重新编码：%1").arg(reason);
}

} // namespace

QString captionOutsideWarning(const QRect &box, const QSize &picture)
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

KeptJpeg keepJpegPhoto(const ComposeRecipe &recipe, const QByteArray &jpeg)
{
    KeptJpeg kept;
    const CaptionedPhoto photo = captionKeepingPhoto(jpeg, captionFor(recipe), recipe.metadata);
    if (photo.bytes.isEmpty()) {
        kept.note = fallBackNote(photo.fallBack);
        return kept;
    }
    if (recipe.maxBytes > 0 && photo.bytes.size() > recipe.maxBytes) {
        kept.note =
            fallBackNote(QCoreApplication::translate("Compose", "保留原图的文件大于 --max-bytes"));
        return kept;
    }
    kept.bytes = photo.bytes;
    kept.note = QCoreApplication::translate("Compose",
                                            "保留原图，只重新编码了文字下的 %1 个 MCU（共 %2 个）")
                    .arg(photo.encodedMcus)
                    .arg(photo.totalMcus);
    const QRect box = placeCaption(recipe, photo.uprightSize).box;
    if (!recipe.text.isEmpty() && !box.intersects(QRect(QPoint(), photo.uprightSize)))
        kept.warnings << captionOutsideWarning(box, photo.uprightSize);
    return kept;
}
