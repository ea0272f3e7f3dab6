/*
 * Turns a gravity into a position: the nine gravities split into start, middle or end on each
 * axis, place puts the box on one axis, and lineAlignment reuses the horizontal split. readGravity
 * depends on the word list keeping the enum's order.
 */
#include "compose/captionplacement.h"

#include <QStringList>

#include <algorithm>
#include <limits>

namespace {

enum class Side { Start, Middle, End };

Side horizontalSide(CaptionGravity gravity)
{
    switch (gravity) {
    case CaptionGravity::North:
    case CaptionGravity::Center:
    case CaptionGravity::South:
        return Side::Middle;
    case CaptionGravity::NorthEast:
    case CaptionGravity::East:
    case CaptionGravity::SouthEast:
        return Side::End;
    // NorthWest, West and SouthWest fall here.
    default:
        return Side::Start;
    }
}

Side verticalSide(CaptionGravity gravity)
{
    switch (gravity) {
    case CaptionGravity::West:
    case CaptionGravity::Center:
    case CaptionGravity::East:
        return Side::Middle;
    case CaptionGravity::SouthWest:
    case CaptionGravity::South:
    case CaptionGravity::SouthEast:
        return Side::End;
    default:
        return Side::Start;
    }
}

// Computed in 64 bits: a huge offset on a huge picture must not wrap round.
int place(Side side, int picture, int box, int offset)
{
    // With End, a 1000-pixel picture, a 200-pixel box and offset 10, start is 1000 - 200 - 10 =
    // 790.
    qint64 start = offset;
    if (side == Side::Middle)
        start = (qint64(picture) - box) / 2 + offset;
    else if (side == Side::End)
        start = qint64(picture) - box - offset;
    // The result lies within plus or minus half of int's range.
    const qint64 limit = std::numeric_limits<int>::max() / 2;
    return int(std::clamp(start, -limit, limit));
}

} // namespace

bool readGravity(const QString &word, CaptionGravity &gravity)
{
    static const QStringList words = {"northwest", "north",     "northeast", "west",     "center",
                                      "east",      "southwest", "south",     "southeast"};
    const qsizetype index = words.indexOf(word.trimmed().toLower());
    if (index < 0)
        return false;
    // The list's order matches the enum's declaration, so the index is the value.
    gravity = CaptionGravity(index);
    return true;
}

QPoint placeCaptionBox(const QSize &picture, const QSize &box, CaptionGravity gravity,
                       const QPoint &offset)
{
    return QPoint(place(horizontalSide(gravity), picture.width(), box.width(), offset.x()),
                  place(verticalSide(gravity), picture.height(), box.height(), offset.y()));
}

LineAlignment lineAlignment(CaptionGravity gravity)
{
    switch (horizontalSide(gravity)) {
    case Side::Middle:
        return LineAlignment::Centre;
    case Side::End:
        return LineAlignment::Right;
    default:
        return LineAlignment::Left;
    }
}
