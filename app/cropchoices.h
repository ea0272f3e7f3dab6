#pragma once

#include <QList>
#include <QRect>
#include <QSize>

// The sizes the crop window offers for the cut-out: a square of one of the
// sides avatars are usually asked for, or the frame's own pixels.
namespace CropSizes {
// Stands for the frame's own pixels where a side is expected.
constexpr int framePixels = 0;
constexpr int startSide = 400;
// In the order the crop window lists them, the frame's own pixels after them.
QList<int> offeredSides();
// A side the window offers, or framePixels.
bool isOffered(int side);
// The cut-out's size for a side (or framePixels) and the frame cut.
QSize outputSize(int side, const QRect &frame);
} // namespace CropSizes

// What the crop window starts with and what the person left in it when it
// closed, kept from one crop to the next and between runs.
struct CropChoices
{
    int outputSide = CropSizes::startSide; // or CropSizes::framePixels
    bool roundPreview = false;             // "圆形预览"
    bool dontAskAgain = false;             // "不再询问"

    bool operator==(const CropChoices &other) const
    {
        return outputSide == other.outputSide && roundPreview == other.roundPreview &&
               dontAskAgain == other.dontAskAgain;
    }
};
