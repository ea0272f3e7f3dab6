#include "picture/picturememory.h"

#include "picture/hugepages.h"
#include "picture/reusedpicturebuffer.h"

namespace {

thread_local const SimulatedMemoryShortage *innermostShortage = nullptr;

} // namespace

SimulatedMemoryShortage::SimulatedMemoryShortage(PictureStep shortStep)
    : step_(shortStep), outer_(innermostShortage)
{
    innermostShortage = this;
}

SimulatedMemoryShortage::~SimulatedMemoryShortage()
{
    innermostShortage = outer_;
}

bool SimulatedMemoryShortage::covers(PictureStep step)
{
    for (const SimulatedMemoryShortage *s = innermostShortage; s; s = s->outer_) {
        if (s->step_ == step)
            return true;
    }
    return false;
}

QImage allocatePicture(PictureStep step, const QSize &size, QImage::Format format)
{
    if (SimulatedMemoryShortage::covers(step))
        return {};
    if (QImage kept = ReusedPictureBuffer::lend(size, format); !kept.isNull())
        return kept;
    // Qt returns a null image when malloc fails; it never throws here.
    return imageWithHugePages(size, format);
}

QImage convertPicture(PictureStep step, const QImage &image, QImage::Format format)
{
    if (image.format() == format)
        return image;
    if (SimulatedMemoryShortage::covers(step))
        return {};
    return image.convertToFormat(format);
}

QImage copyPicture(PictureStep step, const QImage &image, const QRect &area)
{
    if (SimulatedMemoryShortage::covers(step))
        return {};
    return image.copy(area);
}

// Qt's smooth scaler returns a null image when its target cannot be had.
QImage scalePicture(PictureStep step, const QImage &image, const QSize &size)
{
    if (SimulatedMemoryShortage::covers(step))
        return {};
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool ownPixels(PictureStep step, QImage &image)
{
    if (image.isDetached())
        return true;
    if (SimulatedMemoryShortage::covers(step))
        return false;
    QImage own = image.copy();
    if (own.isNull())
        return false;
    image = std::move(own);
    return true;
}
