/*
 * Lists the cut-out sides the crop window offers, and turns a chosen side, or framePixels, into
 * the cut-out's size.
 */
#include "app/cropchoices.h"

QList<int> CropSizes::offeredSides()
{
    return {200, 400, 512, 640, 1024};
}

bool CropSizes::isOffered(int side)
{
    return side == framePixels || offeredSides().contains(side);
}

QSize CropSizes::outputSize(int side, const QRect &frame)
{
    return side == framePixels ? frame.size() : QSize(side, side);
}
