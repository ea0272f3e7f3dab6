#pragma once

#include "app/cropasker.h"

#include <QImage>
#include <QSize>

#include <memory>

// What came of the crop window: the whole picture kept, a cut-out to show
// instead, or a cut-out confirmed that memory was too short for.
struct CropResult
{
    enum class Outcome { Kept, Cut, OutOfMemory };
    Outcome outcome = Outcome::Kept;
    QImage cutOut; // only for Cut
};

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

    // Whether a picture of this size that just became the canvas picture is
    // offered for cutting.
    static bool offersFor(const QSize &pictureSize);
    // Always shows the crop window.
    CropResult ask(const QImage &picture);

    static bool isTurnedOff();

private:
    std::unique_ptr<CropAsker> m_asker;
};
