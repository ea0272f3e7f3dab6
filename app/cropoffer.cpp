#include "app/cropoffer.h"

#include "app/rememberedchoices.h"

bool CropOffer::isLarge(const QSize &pictureSize)
{
    return pictureSize.width() > largestSideWithoutOffer ||
           pictureSize.height() > largestSideWithoutOffer;
}

CropOffer::CropOffer(std::unique_ptr<CropAsker> asker) : m_asker(std::move(asker)) {}

bool CropOffer::isTurnedOff() const
{
    return m_remembered ? m_remembered->cropOfferTurnedOff() : m_turnedOff;
}

void CropOffer::setTurnedOff(bool off)
{
    m_turnedOff = off;
    if (m_remembered)
        m_remembered->setCropOfferTurnedOff(off);
}

bool CropOffer::offersFor(const QSize &pictureSize) const
{
    return isLarge(pictureSize) && !isTurnedOff();
}

// The tick is kept whichever button closed the window: someone who ticked it
// and cancelled does not want to be asked again either.
CropResult CropOffer::ask(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const CropAnswer answer = m_asker->ask(picture, isTurnedOff());
    setTurnedOff(answer.dontAskAgain);
    if (!answer.cutOut)
        return {};
    if (answer.cutOut->isNull())
        return {CropResult::Outcome::OutOfMemory, {}};
    return {CropResult::Outcome::Cut, *answer.cutOut};
}
