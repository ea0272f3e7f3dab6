#pragma once

#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

// The caption under the hand, in picture pixels, so the mapping is the same
// whatever scale the picture is shown at.
//
// A press places the caption's top-left corner at the pointer, and while
// the button stays down the corner follows the pointer. A press on the
// caption itself (inside its box as drawn) grabs it instead: nothing moves
// until the pointer does, and from then on the point of the caption that
// was grabbed stays under the pointer. Let go without moving, a grab places
// the corner at the press point after all, as any press does.
//
// While dragging, the pointer may leave the picture (the canvas keeps
// receiving moves); the point held stays on the picture then. That is the
// corner when the press was beside the caption, so such a caption stays on
// the picture; a grabbed caption may go partly past an edge, but the point
// held keeps it in sight.
class CaptionDrag
{
public:
    // Each returns the point to draw the caption at, in twips with fractions
    // kept as a press gives them, or nothing when the caption stays as it
    // is. A press beside the picture places nothing, and neither does its
    // release unless the pointer moved in between.
    std::optional<QPointF> press(QPointF pixel, QSize picture, QRect captionBox);
    std::optional<QPointF> move(QPointF pixel);
    std::optional<QPointF> release(QPointF pixel);
    // The picture under the hand was replaced: nothing follows until the
    // next press.
    void cancel() { m_dragging = false; }

    bool dragging() const { return m_dragging; }

private:
    std::optional<QPointF> follow(QPointF pixel);

    bool m_dragging = false;
    bool m_grabbed = false; // the press was on the caption
    bool m_moved = false;   // the pointer left the press point since
    QSize m_picture;
    QPointF m_pressed;
    QPointF m_grip;   // from the caption's corner to the point held
    QPointF m_corner; // where the caption was last drawn
};
