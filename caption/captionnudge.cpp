/*
 * Turns arrow keys into pixel steps and moves a twips caption position by them, each axis kept
 * inside the picture's edges.
 */
#include "caption/captionnudge.h"

#include "caption/twips.h"

#include <algorithm>

namespace {

qint32 nudgeAxis(qint32 from, int stepPixels, int extentPixels)
{
    // The sum is taken in 64 bits, so adding a step to any 32-bit position cannot overflow before
    // it is clamped.
    const qint64 step = qint64(stepPixels) * twipsPerPixel;
    const qint64 extent = qint64(std::max(0, extentPixels)) * twipsPerPixel;
    qint64 to = from + step;
    // The bound is the farther of the edge and where the caption already is: one standing past the
    // edge keeps its place rather than jumping back, while a step inward passes unclamped.
    if (step > 0)
        to = std::min(to, std::max<qint64>(from, extent));
    else if (step < 0)
        to = std::max(to, std::min<qint64>(from, 0));
    return qint32(to);
}

} // namespace

std::optional<QPoint> nudgeStep(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's arrows arrive with KeypadModifier; they nudge as well.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier && held != Qt::ShiftModifier)
        return std::nullopt;
    const int distance = held == Qt::ShiftModifier ? 10 : 1;
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-distance, 0);
    case Qt::Key_Right:
        return QPoint(distance, 0);
    case Qt::Key_Up:
        return QPoint(0, -distance);
    case Qt::Key_Down:
        return QPoint(0, distance);
    default:
        return std::nullopt;
    }
}

CaptionPosition nudgeCaption(CaptionPosition from, QPoint step, QSize picture)
{
    return {nudgeAxis(from.x, step.x(), picture.width()),
            nudgeAxis(from.y, step.y(), picture.height())};
}
