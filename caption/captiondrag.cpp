#include "caption/captiondrag.h"

#include "caption/twips.h"

#include <QRectF>
#include <QtGlobal>

namespace {

QPointF keptOnPicture(QPointF pixel, QSize picture)
{
    return {qBound(0.0, pixel.x(), qreal(qMax(0, picture.width()))),
            qBound(0.0, pixel.y(), qreal(qMax(0, picture.height())))};
}

// A box of width w at x covers the pixels from x up to, not including, x + w.
bool onBox(QPointF pixel, const QRect &box)
{
    return pixel.x() >= box.x() && pixel.x() < box.x() + box.width() && pixel.y() >= box.y() &&
           pixel.y() < box.y() + box.height();
}

QPointF toTwips(QPointF pixel)
{
    return {pixelToTwips(pixel.x()), pixelToTwips(pixel.y())};
}

} // namespace

std::optional<QPointF> CaptionDrag::press(QPointF pixel, QSize picture, QRect captionBox)
{
    m_dragging = true;
    m_moved = false;
    m_picture = picture;
    m_pressed = pixel;
    // Beside a picture smaller than the view there is nothing to put the
    // caption on, nor any of the caption to grab.
    const bool onPicture = QRectF(QPointF(), QSizeF(picture)).contains(pixel);
    m_grabbed = onPicture && onBox(pixel, captionBox);
    m_grip = m_grabbed ? pixel - QPointF(captionBox.topLeft()) : QPointF();
    m_corner = m_grabbed ? QPointF(captionBox.topLeft()) : pixel;
    if (!onPicture || m_grabbed)
        return std::nullopt;
    return toTwips(pixel);
}

std::optional<QPointF> CaptionDrag::move(QPointF pixel)
{
    if (!m_dragging)
        return std::nullopt;
    return follow(pixel);
}

std::optional<QPointF> CaptionDrag::release(QPointF pixel)
{
    if (!m_dragging)
        return std::nullopt;
    const bool placesGrabbed = m_grabbed && !m_moved && pixel == m_pressed;
    const std::optional<QPointF> last = placesGrabbed ? toTwips(m_pressed) : follow(pixel);
    m_dragging = false;
    return last;
}

std::optional<QPointF> CaptionDrag::follow(QPointF pixel)
{
    if (!m_moved && pixel == m_pressed)
        return std::nullopt;
    m_moved = true;
    const QPointF corner = keptOnPicture(pixel, m_picture) - m_grip;
    if (corner == m_corner)
        return std::nullopt;
    m_corner = corner;
    return toTwips(corner);
}
