#include "picture/picturememory.h"

#include "picture/hugepages.h"
#include "picture/reusedpicturebuffer.h"

#include <QColorSpace>

#include <cstring>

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

// The 32-bit pictures the program works on are copied into a buffer advised
// for huge pages: a copy of a photo then takes a few dozen page faults, not
// thousands, and gives its memory back as quickly when it is dropped.
QImage copyPicture(PictureStep step, const QImage &image, const QRect &area)
{
    if (SimulatedMemoryShortage::covers(step))
        return {};
    const QRect copied = area.isNull() ? image.rect() : area;
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !image.rect().contains(copied))
        return image.copy(copied);
    QImage copy = imageWithHugePages(copied.size(), format);
    if (copy.isNull())
        return copy;
    const size_t rowBytes = size_t(copied.width()) * 4;
    for (int y = 0; y < copied.height(); ++y)
        std::memcpy(copy.scanLine(y),
                    image.constScanLine(copied.top() + y) + size_t(copied.left()) * 4, rowBytes);
    copy.setDotsPerMeterX(image.dotsPerMeterX());
    copy.setDotsPerMeterY(image.dotsPerMeterY());
    copy.setOffset(image.offset());
    copy.setDevicePixelRatio(image.devicePixelRatio());
    copy.setColorSpace(image.colorSpace());
    const QStringList keys = image.textKeys();
    for (const QString &key : keys)
        copy.setText(key, image.text(key));
    return copy;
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
    QImage own = copyPicture(step, image);
    if (own.isNull())
        return false;
    image = std::move(own);
    return true;
}
