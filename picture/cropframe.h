#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The square that the crop window cuts out, in picture pixels. It always
// lies wholly inside the picture and is never smaller than smallestSide
// (or the picture's shorter side, for a tinier picture).
class CropFrame
{
public:
    static constexpr int smallestSide = 16;

    // Starts as the largest square in the middle of the picture.
    explicit CropFrame(const QSize &pictureSize = QSize());

    QRect rect() const { return m_rect; }
    QSize pictureSize() const { return m_picture; }

    void moveBy(const QPoint &delta);
    void moveTo(const QPoint &topLeft);
    // Grows (or shrinks, for a negative delta) about the centre.
    void resizeBy(int delta);
    // A corner handle dragged to a picture point: the opposite corner stays.
    void dragCorner(Qt::Corner corner, const QPoint &to);

    int smallest() const;

private:
    void clampInside();

    QSize m_picture;
    QRect m_rect;
};

// Keys of the crop window: the arrows move the frame by step picture
// pixels, with Ctrl they resize it (Right and Down grow it, Left and Up
// shrink it), as do + and -; Shift makes each step ten. False for other keys.
bool applyCropKey(CropFrame &frame, int key, Qt::KeyboardModifiers modifiers, int step);
