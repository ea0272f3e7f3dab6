/*
 * Captions a JPEG inside its own compressed data instead of decoding and encoding the whole
 * picture again, and says when that cannot be done. keepJpegPhoto hands captionKeepingPhoto a
 * PhotoCaption whose area and paint callbacks share one CaptionPlacement. The caption is therefore
 * laid out once per upright size, and that layout is reused by the area, the painting and the
 * off-picture check. The note is set on every path, and empty bytes tell the caller to encode the
 * whole picture.
 */
#include "compose/composekeptjpeg.h"

#include "caption/captionlines.h"
#include "compose/composerecipe.h"
#include "picture/jpegcaptionpatch.h"

#include <QCoreApplication>

#include <optional>

namespace {

// The caption placed on a picture of one size: its area, its drawing and
// the warning all ask, and laying its text out takes a while.
class CaptionPlacement
{
public:
    explicit CaptionPlacement(const ComposeRecipe &recipe) : m_recipe(recipe) {}

    // Lays the caption out again only when asked for a size other than the last one, so repeated
    // calls with one upright size reuse the same PlacedCaption. The returned reference stays valid
    // until a call with a different size replaces it.
    const PlacedCaption &on(QSize upright)
    {
        if (!m_placed || m_size != upright) {
            m_placed = placeCaption(m_recipe, upright);
            m_size = upright;
        }
        return *m_placed;
    }

private:
    // Held by reference, so the recipe must outlive the placement; in keepJpegPhoto both live for
    // the length of that call.
    const ComposeRecipe &m_recipe;
    std::optional<PlacedCaption> m_placed;
    QSize m_size;
};

// Both callbacks capture the recipe and the placement by reference, so the caption must not be
// used after either is gone. The alignment is worked out once from the gravity and copied into
// each callback.
PhotoCaption captionFor(const ComposeRecipe &recipe, CaptionPlacement &placement)
{
    const LineAlignment alignment = lineAlignment(recipe.gravity);
    PhotoCaption caption;
    caption.area = [&recipe, &placement, alignment](QSize upright) {
        const PlacedCaption &placed = placement.on(upright);
        return captionLinesPaintArea(placed.box.topLeft(), recipe.text, placed.style, alignment,
                                     upright.width());
    };
    // The part, its origin and the full upright width are passed on with the same caption top-left
    // that the area callback used, so drawing matches the reported area.
    caption.paint = [&recipe, &placement, alignment](QImage &part, QPoint origin, QSize upright) {
        const PlacedCaption &placed = placement.on(upright);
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
    CaptionPlacement placement(recipe);
    const CaptionedPhoto photo =
        captionKeepingPhoto(jpeg, captionFor(recipe, placement), recipe.metadata);
    // Empty bytes mean captionKeepingPhoto gave up; its reason goes into the note, and the empty
    // result sends the caller to a full encode.
    if (photo.bytes.isEmpty()) {
        kept.note = fallBackNote(photo.fallBack);
        return kept;
    }
    // A maxBytes of 0 or less means no limit. A kept file over the limit is dropped in favour of a
    // full encode rather than written.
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
    // An empty text never warns. Otherwise a caption whose box misses the final upright picture
    // entirely is still written, but it is warned about.
    const QRect box = placement.on(photo.uprightSize).box;
    if (!recipe.text.isEmpty() && !box.intersects(QRect(QPoint(), photo.uprightSize)))
        kept.warnings << captionOutsideWarning(box, photo.uprightSize);
    return kept;
}
