/*
 * Works out the largest centred square of an area and dims the parts of it a round crop would
 * hide.
 */
#include "app/roundavatar.h"

#include <QPainter>

#include <algorithm>

namespace {
// The same shade the crop window lays over what a cut leaves out.
const QColor dimmed(0, 0, 0, 120);
} // namespace

QRectF RoundAvatar::centredSquare(const QRectF &area)
{
    // Example: a 200×100 area at the origin gives side 100 centred on (100, 50), the square (50,
    // 0, 100, 100).
    const qreal side = std::min(area.width(), area.height());
    return QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
}

QPainterPath RoundAvatar::corners(const QRectF &square)
{
    QPainterPath outside;
    outside.addRect(square);
    QPainterPath circle;
    circle.addEllipse(square);
    // The four corner pieces between the square's edge and its inscribed circle.
    return outside.subtracted(circle);
}

void RoundAvatar::paintCorners(QPainter &painter, const QRectF &square)
{
    // save() and restore() leave the caller's hints, pen and brush as they were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(corners(square), dimmed);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 1));
    painter.setBrush(Qt::NoBrush);
    // Inset by half a pixel so the one-pixel pen falls inside the square rather than straddling
    // its edge.
    painter.drawEllipse(square.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.restore();
}
