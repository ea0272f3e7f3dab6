#include "caption/canvassurface.h"

#include "caption/captionpainter.h"
#include "picture/picturememory.h"

#include <cstring>

namespace {

void copyRows(const QImage &from, QPoint fromAt, QImage &to, QPoint toAt, QSize size)
{
    const size_t bytes = size_t(size.width()) * 4;
    for (int row = 0; row < size.height(); ++row) {
        const uchar *source = from.constScanLine(fromAt.y() + row) + size_t(fromAt.x()) * 4;
        std::memcpy(to.scanLine(toAt.y() + row) + size_t(toAt.x()) * 4, source, bytes);
    }
}

quint64 nextPictureNumber()
{
    static quint64 number = 0;
    return ++number;
}

} // namespace

CanvasSurface::CanvasSurface()
{
    setPicture(QImage());
}

bool CanvasSurface::setPicture(QImage picture)
{
    const bool given = !picture.isNull();
    picture = convertPicture(PictureStep::Canvas, picture, QImage::Format_RGB32);
    // Its own pixels now, checked, rather than on the first stroke unchecked.
    if (given && (picture.isNull() || !ownPixels(PictureStep::Canvas, picture)))
        return false;
    setLayoutResolution(picture);
    m_image = std::move(picture);
    m_beneath.clear();
    m_beforePixelWork = QImage();
    m_drawnSinceRestore = QRect();
    m_content = {nextPictureNumber(), {}};
    damage(m_image.rect());
    return true;
}

QImage CanvasSurface::picture() const
{
    QImage picture = m_beforePixelWork.isNull() ? m_image : m_beforePixelWork;
    const size_t count = m_beforePixelWork.isNull() ? m_beneath.size() : m_beneathBeforePixelWork;
    if (count == 0)
        return picture;
    // The pixels beneath the captions go back into a copy, never the canvas.
    if (!ownPixels(PictureStep::Canvas, picture))
        return {};
    putBack(picture, m_beneath, count);
    return picture;
}

QImage &CanvasSurface::imageForPixelWork()
{
    if (m_beforePixelWork.isNull()) {
        m_beforePixelWork = m_image; // shared until the work writes
        m_beneathBeforePixelWork = m_beneath.size();
    }
    SurfaceContent::Step pass;
    pass.pixelPass = true;
    m_content.steps.append(pass);
    return m_image;
}

void CanvasSurface::refresh()
{
    damage(m_image.rect());
}

void CanvasSurface::restore()
{
    if (!m_beforePixelWork.isNull()) {
        m_image = std::move(m_beforePixelWork);
        m_beforePixelWork = QImage();
        putBack(m_image, m_beneath, m_beneathBeforePixelWork);
        damage(m_image.rect());
    } else if (!m_beneath.empty()) {
        putBack(m_image, m_beneath, m_beneath.size());
        damage(m_drawnSinceRestore);
    }
    m_beneath.clear();
    m_drawnSinceRestore = QRect();
    m_content.steps.clear();
}

bool CanvasSurface::drawText(const QString &text, const CaptionStyle &style, QPoint topLeft)
{
    const QRect area = captionPaintArea(topLeft, text, style).intersected(m_image.rect());
    // A caption wholly off the picture paints nothing, so the image is left
    // alone, shared or not.
    if (!area.isEmpty()) {
        Beneath beneath{area.topLeft(),
                        allocatePicture(PictureStep::Canvas, area.size(), QImage::Format_RGB32)};
        if (beneath.pixels.isNull() || !ownPixels(PictureStep::Canvas, m_image))
            return false;
        copyRows(m_image, area.topLeft(), beneath.pixels, QPoint(), area.size());
        m_beneath.push_back(std::move(beneath));
        const QRect touched = paintCaptionText(m_image, topLeft, text, style);
        m_drawnSinceRestore |= touched;
        damage(touched);
    }
    if (!text.isEmpty())
        m_content.steps.append({false, text, style, topLeft});
    return true;
}

// Newest first, so where captions overlap the oldest pixels come back last.
void CanvasSurface::putBack(QImage &image, const std::vector<Beneath> &saved, size_t count)
{
    for (size_t i = count; i-- > 0;)
        copyRows(saved[i].pixels, QPoint(), image, saved[i].at, saved[i].pixels.size());
}

void CanvasSurface::damage(const QRect &area)
{
    if (m_damageListener && !area.isEmpty())
        m_damageListener(area);
}
