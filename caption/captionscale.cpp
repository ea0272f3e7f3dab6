/*
 * Works out the factor by which a picture is reduced to fit a space, and grows a caption style's
 * font and outline by that factor.
 */
#include "caption/captionscale.h"

#include <algorithm>

double captionScaleFor(const QSize &picture, const QSize &fitSpace)
{
    if (picture.isEmpty() || fitSpace.isEmpty())
        return 1.0;
    const double wider = double(picture.width()) / fitSpace.width();
    const double taller = double(picture.height()) / fitSpace.height();
    // A 4000x3000 picture in a 1000x1000 space gives max(1, 4, 3) = 4; a picture that already fits
    // gives 1.
    return std::max({1.0, wider, taller});
}

CaptionStyle scaledCaptionStyle(const CaptionStyle &style, double scale)
{
    if (scale == 1.0)
        return style;
    CaptionStyle scaled = style;
    scaled.font.size = float(style.font.size * scale);
    scaled.strokeWidth = style.strokeWidth * scale;
    return scaled;
}
