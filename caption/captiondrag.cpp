#include "caption/captiondrag.h"

#include "caption/twips.h"

#include <QtGlobal>

QPointF keptOnPicture(QPointF pixel, QSize picture)
{
    return {qBound(0.0, pixel.x(), qreal(qMax(0, picture.width()))),
            qBound(0.0, pixel.y(), qreal(qMax(0, picture.height())))};
}

void CaptionDrag::press(QPointF pixel)
{
    m_dragging = true;
    m_corner = pixel;
}

std::optional<QPointF> CaptionDrag::move(QPointF pixel, QSize picture)
{
    if (!m_dragging)
        return std::nullopt;
    return follow(pixel, picture);
}

std::optional<QPointF> CaptionDrag::release(QPointF pixel, QSize picture)
{
    if (!m_dragging)
        return std::nullopt;
    const std::optional<QPointF> last = follow(pixel, picture);
    m_dragging = false;
    return last;
}

std::optional<QPointF> CaptionDrag::follow(QPointF pixel, QSize picture)
{
    const QPointF corner = keptOnPicture(pixel, picture);
    if (corner == m_corner)
        return std::nullopt;
    m_corner = corner;
    return QPointF(pixelToTwips(corner.x()), pixelToTwips(corner.y()));
}
