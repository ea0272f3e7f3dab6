#pragma once

#include "app/cropasker.h"

#include <QImage>
#include <QSize>

#include <memory>
#include <optional>

// Offers to cut an avatar out of a large photo. A picture larger than
// largestSideWithoutOffer on a side that is opened, pasted or dropped brings
// up the crop window, unless the person ticked "不再询问" once; that choice
// is kept in the program's settings, and the crop window can still be asked
// for at any time.
class CropOffer
{
public:
    static constexpr int largestSideWithoutOffer = 1000;
    static bool isLarge(const QSize &pictureSize);

    explicit CropOffer(std::unique_ptr<CropAsker> asker);
    void setAsker(std::unique_ptr<CropAsker> asker) { m_asker = std::move(asker); }

    // For a picture that just became the canvas picture: the cut-out to use
    // instead, or nothing to keep the whole picture.
    std::optional<QImage> offerFor(const QImage &picture);
    // Always shows the crop window.
    std::optional<QImage> ask(const QImage &picture);

    static bool isTurnedOff();

private:
    std::unique_ptr<CropAsker> m_asker;
};
