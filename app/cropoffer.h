#pragma once

#include "app/cropasker.h"

class RememberedChoices;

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
// is kept with the window's remembered choices (for this window alone when
// it has none), and the crop window can still be asked for at any time.
class CropOffer
{
public:
    static constexpr int largestSideWithoutOffer = 1000;
    static bool isLarge(const QSize &pictureSize);

    explicit CropOffer(std::unique_ptr<CropAsker> asker);
    void setAsker(std::unique_ptr<CropAsker> asker) { m_asker = std::move(asker); }
    // From now on the choice is read from and kept in these settings.
    void rememberIn(RememberedChoices *remembered) { m_remembered = remembered; }

    // Whether a picture of this size that just became the canvas picture is
    // offered for cutting.
    bool offersFor(const QSize &pictureSize) const;
    // Always shows the crop window.
    CropResult ask(const QImage &picture);

    bool isTurnedOff() const;

private:
    void setTurnedOff(bool off);

    std::unique_ptr<CropAsker> m_asker;
    RememberedChoices *m_remembered = nullptr;
    bool m_turnedOff = false;
};
