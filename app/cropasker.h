#pragma once

#include <QImage>

#include <optional>

// What the person answered in the crop window: the cut-out when they
// confirmed (a null image when memory for it was short), nothing when they
// cancelled, and whether the window shall stay away from now on.
struct CropAnswer
{
    std::optional<QImage> cutOut;
    bool dontAskAgain = false;
};

// The seam in front of the modal crop window, so that tests can answer it
// without a person dragging the frame.
class CropAsker
{
public:
    virtual ~CropAsker() = default;
    virtual CropAnswer ask(const QImage &photo, bool dontAskAgain) = 0;
};
