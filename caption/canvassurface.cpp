#include "caption/canvassurface.h"

#include "caption/captionpainter.h"

#include <cstring>

namespace {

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

void CanvasSurface::setPicture(const QImage &picture)
{
    m_picture = picture.convertToFormat(QImage::Format_RGB32);
    // Two separate buffers: the picture stays untouched for later clears.
    m_image = QImage(m_picture.size(), QImage::Format_RGB32);
    if (!m_picture.isNull())
        std::memcpy(m_image.bits(), m_picture.constBits(), size_t(m_picture.sizeInBytes()));
    setLayoutResolution(m_image);
    m_drawnSinceRestore = QRect();
    m_wholeChangedSinceRestore = false;
    m_content = {nextPictureNumber(), {}};
    damage(m_image.rect());
}

QImage &CanvasSurface::imageForPixelWork()
{
    m_wholeChangedSinceRestore = true;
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
    if (m_wholeChangedSinceRestore)
        restore(m_image.rect());
    else if (!m_drawnSinceRestore.isEmpty())
        restore(m_drawnSinceRestore);
    m_drawnSinceRestore = QRect();
    m_wholeChangedSinceRestore = false;
    m_content.steps.clear();
}

void CanvasSurface::drawText(const QString &text, const CaptionStyle &style, QPoint topLeft)
{
    const QRect touched = paintCaptionText(m_image, topLeft, text, style);
    if (!text.isEmpty())
        m_content.steps.append({false, text, style, topLeft});
    m_drawnSinceRestore |= touched;
    damage(touched);
}

void CanvasSurface::restore(const QRect &area)
{
    const QRect rows = area.intersected(m_image.rect());
    if (rows.isEmpty())
        return;
    const size_t bytes = size_t(rows.width()) * 4;
    for (int y = rows.top(); y <= rows.bottom(); ++y) {
        const uchar *from = m_picture.constScanLine(y) + size_t(rows.left()) * 4;
        std::memcpy(m_image.scanLine(y) + size_t(rows.left()) * 4, from, bytes);
    }
    damage(rows);
}

void CanvasSurface::damage(const QRect &area)
{
    if (m_damageListener && !area.isEmpty())
        m_damageListener(area);
}
