#pragma once

#include "picture/areascale.h"

#include <QImage>
#include <QRect>
#include <QRegion>

// The scaled pixels a view shows, kept between paints so a repaint, a
// caption redraw or a scroll rescales only what is new: the changed
// rectangle, or the strip scrolled into view.
//
// Only the visible part of the scaled picture is kept, and only while it
// weighs at most a quarter of the picture; beyond that (a view barely
// smaller than its picture, or a small picture zoomed far in) scaling the
// painted area on each paint is cheap, so nothing is kept. At 1:1 the
// picture's own pixels are shown and nothing is kept either.
class ScaledViewCache
{
public:
    // Everything kept is stale: a new picture, or one changed everywhere.
    void reset();
    // The picture changed in pictureArea; the scaled pixels made from it are stale.
    void pictureChanged(const QRect &pictureArea);

    // The scaled pixels of area of picture (Format_RGB32), a part of visible (both in
    // scaled-picture coordinates), as an image whose top-left is area's top-left. It may share
    // memory with the picture or the cache: use it before the next call or change. Null when
    // memory for the scaled pixels is short: the caller draws some cheaper way.
    QImage pixels(const QImage &picture, const QSize &scaledSize, const QRect &visible,
                  const QRect &area);

    qint64 keptBytes() const { return m_pixels.sizeInBytes(); }
    // How many scaled pixels were computed since the last reset, for tests.
    qint64 scaledPixelCount() const { return m_scaledPixelCount; }

private:
    void prepareScale(const QSize &pictureSize, const QSize &scaledSize);
    bool keep(const QImage &picture, const QRect &visible);
    bool moveTo(const QRect &visible);
    QImage scaledNow(const QImage &picture, const QRect &area);

    AreaScale m_scale;
    QImage m_pixels; // the kept scaled pixels of m_kept
    QRect m_kept;    // scaled-picture coordinates
    QRegion m_fresh; // the part of m_kept that matches the picture
    qint64 m_scaledPixelCount = 0;
};
