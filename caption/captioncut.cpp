/*
 * Maps a caption position onto a cut-out, one axis at a time: from twips to picture pixels, then
 * into the cut, scaled to the output, clamped inside it and rounded back to twips.
 */
#include "caption/captioncut.h"

#include "caption/twips.h"

#include <algorithm>

namespace {

qint32 mapped(qint32 twips, int cutStart, int cutLength, int outputLength)
{
    const double pixel = double(twips) / twipsPerPixel;
    // For example, pixel 150 on a cut starting at 100 and 200 wide, output 100 wide: (150 - 100) *
    // 100 / 200 = 25.
    const double onOutput = (pixel - cutStart) * outputLength / cutLength;
    const double lastPixel = std::max(0, outputLength - 1);
    return roundTwips(float(std::clamp(onOutput, 0.0, lastPixel) * twipsPerPixel));
}

} // namespace

CaptionPosition positionAfterCut(const CaptionPosition &position, const QRect &cut,
                                 const QSize &output)
{
    // An empty cut would divide by zero, so the position is kept as it is.
    if (cut.isEmpty() || output.isEmpty())
        return position;
    return {mapped(position.x, cut.left(), cut.width(), output.width()),
            mapped(position.y, cut.top(), cut.height(), output.height())};
}
