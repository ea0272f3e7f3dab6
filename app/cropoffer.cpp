#include "app/cropoffer.h"

#include "app/rememberedchoices.h"

bool CropOffer::isLarge(const QSize &pictureSize)
{
    return pictureSize.width() > largestSideWithoutOffer ||
           pictureSize.height() > largestSideWithoutOffer;
}

CropOffer::CropOffer(std::unique_ptr<CropAsker> asker) : m_asker(std::move(asker)) {}

CropChoices CropOffer::choices() const
{
    return m_remembered ? m_remembered->cropChoices() : m_choices;
}

void CropOffer::keep(const CropChoices &choices)
{
    m_choices = choices;
    if (m_remembered)
        m_remembered->setCropChoices(choices);
}

bool CropOffer::offersFor(const QSize &pictureSize) const
{
    return isLarge(pictureSize) && !isTurnedOff();
}

// The choices are kept whichever button closed the window: someone who
// ticked "不再询问" and cancelled does not want to be asked again either, and
// a size chosen before a cancel is the one they mean next time.
CropResult CropOffer::ask(const QImage &picture)
{
    if (picture.isNull())
        return {};
    const CropAnswer answer = m_asker->ask(picture, choices());
    keep(answer.choices);
    if (!answer.cutOut)
        return {};
    if (answer.cutOut->isNull())
        return {CropResult::Outcome::OutOfMemory, {}, {}};
    return {CropResult::Outcome::Cut, *answer.cutOut, answer.frame};
}
