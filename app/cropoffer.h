#pragma once

#include "app/cropasker.h"

#include <QImage>
#include <QRect>
#include <QSize>

class RememberedChoices;

#include <memory>

// What came of the crop window: the whole picture kept, a cut-out to show
// instead, or a cut-out confirmed that memory was too short for.
struct CropResult
{
    enum class Outcome { Kept, Cut, OutOfMemory };
    Outcome outcome = Outcome::Kept;
    QImage cutOut; // only for Cut
    QRect frame;   // what was cut, in the picture's pixels; only for Cut
};

// Offers to cut an avatar out of a large photo. A picture larger than
// largestSideWithoutOffer on a side that is opened, pasted or dropped brings
// up the crop window, unless the person ticked "不再询问" once. That tick,
// the output size and the round preview are kept with the window's
// remembered choices (for this window alone when it has none), so the crop
// window opens as it was left; it can still be asked for at any time.
class CropOffer
{
public:
    static constexpr int largestSideWithoutOffer = 1000;
    static bool isLarge(const QSize &pictureSize);

    explicit CropOffer(std::unique_ptr<CropAsker> asker);
    void setAsker(std::unique_ptr<CropAsker> asker) { m_asker = std::move(asker); }
    // From now on the choices are read from and kept in these settings.
    void rememberIn(RememberedChoices *remembered) { m_remembered = remembered; }

    // Whether a picture of this size that just became the canvas picture is
    // offered for cutting.
    bool offersFor(const QSize &pictureSize) const;
    // Always shows the crop window.
    CropResult ask(const QImage &picture);

    bool isTurnedOff() const { return choices().dontAskAgain; }
    CropChoices choices() const;

private:
    void keep(const CropChoices &choices);

    std::unique_ptr<CropAsker> m_asker;
    RememberedChoices *m_remembered = nullptr;
    CropChoices m_choices;
};
