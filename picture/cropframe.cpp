/*
 * Keeps a square crop frame inside a picture of fixed size, and lets it be moved, resized or
 * dragged by a corner. applyCropKey turns arrow, plus and minus keys into those calls. Every
 * change ends in clampInside, which shrinks the side to the picture's shorter side and shifts the
 * square back inside. A frame from a picture with no area stays empty; resizing and dragging
 * return early on it.
 */
#include "picture/cropframe.h"

#include <algorithm>

CropFrame::CropFrame(const QSize &pictureSize) : m_picture(pictureSize)
{
    const int side = std::min(pictureSize.width(), pictureSize.height());
    if (side <= 0)
        return;
    // Starts as the largest centred square: a 300x200 picture gives 200x200 at (50,0).
    m_rect = QRect((pictureSize.width() - side) / 2, (pictureSize.height() - side) / 2, side, side);
}

int CropFrame::smallest() const
{
    // The minimum is smallestSide unless the picture is smaller than that, so a clamp never gets a
    // minimum above its maximum.
    return std::min({smallestSide, m_picture.width(), m_picture.height()});
}

void CropFrame::moveBy(const QPoint &delta)
{
    moveTo(m_rect.topLeft() + delta);
}

void CropFrame::moveTo(const QPoint &topLeft)
{
    m_rect.moveTopLeft(topLeft);
    clampInside();
}

void CropFrame::resizeBy(int delta)
{
    if (m_rect.isEmpty())
        return;
    const int largest = std::min(m_picture.width(), m_picture.height());
    const int side = std::clamp(m_rect.width() + delta, smallest(), largest);
    // Twice the centre, so odd sizes stay centred to the half pixel.
    const QPoint doubleCentre = m_rect.topLeft() * 2 + QPoint(m_rect.width(), m_rect.height());
    // Example: a 101-wide frame at x=10 has a doubled centre of 121; grown by 2 to 103, its left
    // becomes (121-103)/2=9, and the centre stays at 60.5.
    m_rect = QRect((doubleCentre.x() - side) / 2, (doubleCentre.y() - side) / 2, side, side);
    clampInside();
}

void CropFrame::dragCorner(Qt::Corner corner, const QPoint &to)
{
    if (m_rect.isEmpty())
        return;
    const bool left = corner == Qt::TopLeftCorner || corner == Qt::BottomLeftCorner;
    const bool top = corner == Qt::TopLeftCorner || corner == Qt::TopRightCorner;
    // The fixed corner is the far edge of the opposite pixel.
    const QPoint fixed(left ? m_rect.right() + 1 : m_rect.left(),
                       top ? m_rect.bottom() + 1 : m_rect.top());
    // Room is the distance from the fixed corner to the picture edge the frame grows toward.
    const int roomX = left ? fixed.x() : m_picture.width() - fixed.x();
    const int roomY = top ? fixed.y() : m_picture.height() - fixed.y();
    // The larger of the two pointer distances sets the side, which keeps the frame square.
    const int wanted = std::max(std::abs(to.x() - fixed.x()), std::abs(to.y() - fixed.y()));
    // When the room is below smallest(), the upper bound is raised to smallest(), and clampInside
    // then shifts the frame back inside.
    const int side = std::clamp(wanted, smallest(), std::max(smallest(), std::min(roomX, roomY)));
    m_rect =
        QRect(left ? fixed.x() - side : fixed.x(), top ? fixed.y() - side : fixed.y(), side, side);
    clampInside();
}

void CropFrame::clampInside()
{
    if (m_rect.isEmpty())
        return;
    const int side = std::min({m_rect.width(), m_picture.width(), m_picture.height()});
    m_rect.setSize(QSize(side, side));
    m_rect.moveLeft(std::clamp(m_rect.left(), 0, m_picture.width() - side));
    m_rect.moveTop(std::clamp(m_rect.top(), 0, m_picture.height() - side));
}

bool applyCropKey(CropFrame &frame, int key, Qt::KeyboardModifiers modifiers, int step)
{
    // Shift multiplies the step by ten; Control turns the arrows into resizing.
    const int amount = (modifiers & Qt::ShiftModifier) ? step * 10 : step;
    const bool resizing = modifiers & Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (resizing)
            frame.resizeBy(-amount);
        else
            frame.moveBy(key == Qt::Key_Left ? QPoint(-amount, 0) : QPoint(0, -amount));
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (resizing)
            frame.resizeBy(amount);
        else
            frame.moveBy(key == Qt::Key_Right ? QPoint(amount, 0) : QPoint(0, amount));
        return true;
    case Qt::Key_Plus:
    // Plus and equals both grow the frame, and Shift still multiplies the amount.
    case Qt::Key_Equal:
        frame.resizeBy(amount);
        return true;
    case Qt::Key_Minus:
        frame.resizeBy(-amount);
        return true;
    default:
        // Returning false leaves other keys to the caller.
        return false;
    }
}
