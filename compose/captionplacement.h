#pragma once

#include "caption/captionlines.h"

#include <QPoint>
#include <QSize>
#include <QString>

// The edge or corner of the picture the caption box is placed against, in
// ImageMagick's words.
enum class CaptionGravity {
    NorthWest,
    North,
    NorthEast,
    West,
    Center,
    East,
    SouthWest,
    South,
    SouthEast
};

// Reads one of ImageMagick's nine gravity words in any letter case.
bool readGravity(const QString &word, CaptionGravity &gravity);

// The box's top-left corner on a picture. The offset is measured from the
// gravity's edge into the picture, as ImageMagick's -gravity with -annotate
// measures it: with East a positive X moves the box to the left, with South a
// positive Y moves it up, and on a centred axis it moves right or down.
QPoint placeCaptionBox(const QSize &picture, const QSize &box, CaptionGravity gravity,
                       const QPoint &offset);

// How the lines of a caption of several lines line up: on the left for the
// western gravities, on the right for the eastern ones, centred otherwise.
LineAlignment lineAlignment(CaptionGravity gravity);
