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

std::optional<QImage> CropOffer::offerFor(const QImage &picture)
{
    if (!isLarge(picture.size()) || isTurnedOff())
        return std::nullopt;
    return ask(picture);
}

// The tick is kept whichever button closed the window: someone who ticked it
// and cancelled does not want to be asked again either.
std::optional<QImage> CropOffer::ask(const QImage &picture)
{
    if (picture.isNull())
        return std::nullopt;
    const CropAnswer answer = m_asker->ask(picture, isTurnedOff());
    setTurnedOff(answer.dontAskAgain);
    if (!answer.cutOut || answer.cutOut->isNull())
        return std::nullopt;
    return answer.cutOut;
}
