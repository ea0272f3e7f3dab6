#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// Smooth scaling by area averaging: each pixel of the scaled picture is the
// average of the part of the picture it covers, partly covered pixels
// weighted by how much of them it covers. A scaled pixel depends on nothing
// but its own footprint, so scaling one rectangle of the scaled picture gives
// exactly the pixels that scaling the whole picture would give there: a view
// can redraw only what changed without seams.
//
// Enlarging works the same way and keeps the pixels sharp, blending only
// where a scaled pixel straddles two picture pixels.
class AreaScale
{
public:
    AreaScale() = default;
    AreaScale(const QSize &pictureSize, const QSize &scaledSize);

    QSize pictureSize() const { return m_pictureSize; }
    QSize scaledSize() const { return m_scaledSize; }

    // The picture pixels that the scaled pixels in scaledArea are made from.
    QRect sourceOf(const QRect &scaledArea) const;

    // Fills target (Format_RGB32 or Format_ARGB32_Premultiplied) with the
    // scaled pixels of scaledArea, which must lie inside the scaled size;
    // target's top-left pixel is scaledArea's top-left.
    void scale(const QImage &picture, const QRect &scaledArea, QImage &target,
               const QPoint &targetAt = QPoint()) const;

    // Footprint of one scaled column or row in 1/256ths of a picture pixel.
    struct Span
    {
        int first = 0; // first picture pixel touched
        int last = 0;  // last picture pixel touched
        int begin = 0; // footprint start, 1/256 pixel
        int end = 0;   // footprint end, 1/256 pixel
    };

private:
    void scaleRows(const QImage &picture, const QRect &area, QImage &target,
                   const QPoint &targetAt) const;
    static std::vector<Span> spans(int pictureLength, int scaledLength);

    QSize m_pictureSize;
    QSize m_scaledSize;
    std::vector<Span> m_columns;
    std::vector<Span> m_rows;
    int m_widestColumn = 0; // picture pixels
};

// The whole picture scaled to size with area averaging, or a null image when
// memory for it is short.
QImage areaScaled(const QImage &picture, const QSize &size);
