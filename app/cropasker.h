#pragma once

#include "app/cropchoices.h"

#include <QImage>
#include <QRect>

#include <optional>

// What the person answered in the crop window: the cut-out when they
// confirmed (a null image when memory for it was short) with the frame it
// was cut from, nothing when they cancelled, and the choices the window
// showed when it closed, whichever button closed it.
struct CropAnswer
{
    std::optional<QImage> cutOut;
    QRect frame; // in the photo's pixels; only with a cut-out
    CropChoices choices;
};

// The seam in front of the modal crop window, so that tests can answer it
// without a person dragging the frame.
class CropAsker
{
public:
    virtual ~CropAsker() = default;
    virtual CropAnswer ask(const QImage &photo, const CropChoices &start) = 0;
};
