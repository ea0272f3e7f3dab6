/*
 * Serves the scaled pixels of an area of a picture. It keeps them in one image for the visible
 * rectangle, together with a region that marks which parts still match the picture. pictureChanged
 * cuts stale parts out of that region, keep rescales only what lies outside it, and moveTo carries
 * the matching part across a scroll. At 1:1 the picture's own rows are returned; when the view
 * would weigh more than a quarter of the picture, each paint scales only the area asked for.
 */
#include "caption/scaledviewcache.h"

#include "picture/picturememory.h"

#include <cstring>

namespace {

// A read-only window into an image's own pixels, no copy.
QImage windowInto(const QImage &image, const QRect &area)
{
    // Offsets by 4 bytes a pixel, as for Format_RGB32, and shares the rows and stride of image, so
    // the window is good only while image's pixels stay as they are.
    const uchar *start = image.constScanLine(area.top()) + size_t(area.left()) * 4;
    return QImage(start, area.width(), area.height(), image.bytesPerLine(), image.format());
}

} // namespace

void ScaledViewCache::reset()
{
    m_fresh = QRegion();
    m_scaledPixelCount = 0;
}

void ScaledViewCache::pictureChanged(const QRect &pictureArea)
{
    if (m_fresh.isEmpty() || pictureArea.isEmpty())
        return;
    // Every scaled pixel whose footprint reaches into the area, found from
    // the scaler's own footprints so none is missed at the edges.
    const QSize scaled = m_scale.scaledSize();
    const QSize picture = m_scale.pictureSize();
    const QRect area = pictureArea.intersected(QRect(QPoint(), picture));
    if (area.isEmpty())
        return;
    // first rounds down and end rounds up, so a range of picture pixels maps to every scaled pixel
    // it touches; the 64-bit products keep large pictures from overflowing.
    auto first = [](qint64 pixel, int scaled, int length) { return int(pixel * scaled / length); };
    auto end = [](qint64 pixel, int scaled, int length) {
        return int((pixel * scaled + length - 1) / length);
    };
    // One scaled pixel more on each side covers the scaler's rounding of
    // footprint edges to 1/256 of a pixel.
    const QPoint topLeft(first(area.left(), scaled.width(), picture.width()) - 1,
                         first(area.top(), scaled.height(), picture.height()) - 1);
    const QPoint bottomRight(end(area.right() + 1, scaled.width(), picture.width()),
                             end(area.bottom() + 1, scaled.height(), picture.height()));
    // QRect's corner form includes bottomRight, so end's exclusive value adds the extra pixel on
    // the right and bottom. For example, picture columns 10 to 13 of 4000, scaled to 1000, give
    // columns 1 to 4.
    const QRect stale(topLeft, bottomRight);
    m_fresh -= stale;
}

QImage ScaledViewCache::pixels(const QImage &picture, const QSize &scaledSize, const QRect &visible,
                               const QRect &area)
{
    const QRect bounds(QPoint(), scaledSize);
    const QRect wanted = area.intersected(bounds);
    if (wanted.isEmpty() || picture.isNull())
        return {};
    // At 1:1 nothing needs scaling, so the kept pixels are freed and the picture is shown
    // directly.
    if (scaledSize == picture.size()) {
        m_pixels = QImage();
        m_fresh = QRegion();
        return windowInto(picture, wanted);
    }
    prepareScale(picture.size(), scaledSize);
    const QRect shown = visible.intersected(bounds);
    const qint64 shownBytes = qint64(shown.width()) * shown.height() * 4;
    // For example, a 4000x3000 picture is 48,000,000 bytes; a 1000x750 view shown in full is
    // 3,000,000 bytes, under the 12,000,000 bound, so it is kept.
    if (shownBytes > picture.sizeInBytes() / 4) {
        m_pixels = QImage();
        m_fresh = QRegion();
        return scaledNow(picture, wanted);
    }
    // An area that reaches outside the view, or a failure to allocate the kept image, falls back
    // to scaling that area alone.
    if (!shown.contains(wanted) || !keep(picture, shown))
        return scaledNow(picture, wanted);
    return windowInto(m_pixels, wanted.translated(-m_kept.topLeft()));
}

void ScaledViewCache::prepareScale(const QSize &pictureSize, const QSize &scaledSize)
{
    // A new scaler brings new footprints, so every kept pixel becomes stale.
    if (m_scale.pictureSize() == pictureSize && m_scale.scaledSize() == scaledSize)
        return;
    m_scale = AreaScale(pictureSize, scaledSize);
    m_fresh = QRegion();
}

bool ScaledViewCache::keep(const QImage &picture, const QRect &visible)
{
    if ((m_kept != visible || m_pixels.isNull()) && !moveTo(visible))
        return false;
    // Only the part that is not fresh is scaled, written into m_pixels at its offset from m_kept's
    // corner.
    const QRegion stale = QRegion(m_kept) - m_fresh;
    for (const QRect &rect : stale) {
        m_scale.scale(picture, rect, m_pixels, rect.topLeft() - m_kept.topLeft());
        m_scaledPixelCount += qint64(rect.width()) * rect.height();
    }
    m_fresh = QRegion(m_kept);
    return true;
}

// Scrolling keeps what stays in view and leaves only the new strips stale.
// Short of memory for the new view, nothing is kept.
bool ScaledViewCache::moveTo(const QRect &visible)
{
    QImage moved = allocatePicture(PictureStep::View, visible.size(), QImage::Format_RGB32);
    if (moved.isNull()) {
        m_pixels = QImage();
        m_fresh = QRegion();
        return false;
    }
    // Only fresh pixels that are still in view are carried over, row by row; the rest of moved
    // stays stale until keep scales it.
    const QRegion carried = m_pixels.isNull() ? QRegion() : m_fresh.intersected(visible);
    for (const QRect &rect : carried) {
        const QImage from = windowInto(m_pixels, rect.translated(-m_kept.topLeft()));
        const QPoint to = rect.topLeft() - visible.topLeft();
        for (int y = 0; y < rect.height(); ++y)
            std::memcpy(moved.scanLine(to.y() + y) + size_t(to.x()) * 4, from.constScanLine(y),
                        size_t(rect.width()) * 4);
    }
    m_pixels = moved;
    m_kept = visible;
    m_fresh = carried;
    return true;
}

QImage ScaledViewCache::scaledNow(const QImage &picture, const QRect &area)
{
    QImage scaled = allocatePicture(PictureStep::View, area.size(), QImage::Format_RGB32);
    // Null when memory is short; pixels hands that null on to its caller.
    if (scaled.isNull())
        return {};
    m_scale.scale(picture, area, scaled);
    m_scaledPixelCount += qint64(area.width()) * area.height();
    return scaled;
}
