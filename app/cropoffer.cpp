#include "app/cropoffer.h"

#include <QSettings>

namespace {

const char dontAskKey[] = "cropOffer/dontAskAgain";

} // namespace

bool CropOffer::isLarge(const QSize &pictureSize)
{
    return pictureSize.width() > largestSideWithoutOffer ||
           pictureSize.height() > largestSideWithoutOffer;
}

CropOffer::CropOffer(std::unique_ptr<CropAsker> asker) : m_asker(std::move(asker)) {}

bool CropOffer::isTurnedOff()
{
    return QSettings().value(QLatin1String(dontAskKey), false).toBool();
}

bool CropOffer::offersFor(const QSize &pictureSize)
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
    QSettings().setValue(QLatin1String(dontAskKey), answer.dontAskAgain);
    if (!answer.cutOut)
        return {};
    if (answer.cutOut->isNull())
        return {CropResult::Outcome::OutOfMemory, {}};
    return {CropResult::Outcome::Cut, *answer.cutOut};
}
