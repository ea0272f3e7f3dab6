#pragma once

#include <QPointF>
#include <QSize>

#include <optional>

// The caption under the hand. A press places the caption's top-left corner
// at the pointer (the window draws that press as before); while a button
// stays down the corner follows the pointer, and it ends where the button
// is released. Positions come in picture pixels, so the mapping is the same
// whatever scale the picture is shown at.
//
// While dragging, the pointer may leave the picture (the canvas keeps
// receiving moves); the corner stays on the picture then, so the caption
// cannot be dragged out of sight.
class CaptionDrag
{
public:
    void press(QPointF pixel);
    // The point to draw the caption at, in twips with fractions kept as a
    // press gives them, or nothing when no button is down or the corner
    // would not move.
    std::optional<QPointF> move(QPointF pixel, QSize picture);
    std::optional<QPointF> release(QPointF pixel, QSize picture);
    // The picture under the hand was replaced: nothing follows until the
    // next press.
    void cancel() { m_dragging = false; }

    bool dragging() const { return m_dragging; }

private:
    std::optional<QPointF> follow(QPointF pixel, QSize picture);

    bool m_dragging = false;
    QPointF m_corner; // picture pixels, where the caption was last drawn
};

// The pixel position held inside the picture's area.
QPointF keptOnPicture(QPointF pixel, QSize picture);
