#pragma once

#include <QPainterPath>
#include <QRectF>

class QPainter;

// Most sites show an avatar in a circle: what the circle leaves out of a
// square is shown dimmed, in the crop window and over the canvas. Only the
// view is dimmed; the picture itself stays square and whole.
namespace RoundAvatar {
// The largest square in the middle of an area, the one a site that shows
// a picture in a circle would round.
QRectF centredSquare(const QRectF &area);
// The corners of a square outside the circle drawn in it.
QPainterPath corners(const QRectF &square);
// Dims the corners of the square and draws the circle's edge.
void paintCorners(QPainter &painter, const QRectF &square);
} // namespace RoundAvatar
