#pragma once

#include "caption/captionstyle.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;

// A caption of several lines, as `morvane compose` draws a text holding line
// breaks: each line laid out and drawn as the window draws its one-line
// caption, one under the other at the font's line height, on one box that
// spans them all.

// Where a line shorter than the widest stands in the box.
enum class LineAlignment { Left, Centre, Right };

// The lines of a text: split at each line break, a CR before it dropped.
QStringList captionLines(const QString &text);

// The box around all lines: the widest line's advance by the line height
// times the number of lines. For a text of one line, captionBoxSize.
QSize captionLinesBoxSize(const QString &text, const CaptionStyle &style);

// Paints every line with the box's top-left at topLeft and returns the
// rectangle it touched, clipped to the image. A text of one line is painted
// exactly as paintCaptionText paints it; of a line running past the image's
// right edge only what shows is laid out, as there.
QRect paintCaptionLines(QImage &image, QPoint topLeft, const QString &text,
                        const CaptionStyle &style, LineAlignment alignment);

// Part of a larger picture held by an image of its own: the picture's pixels
// from origin on, of a picture this many pixels wide.
struct PicturePart
{
    QPoint origin;
    int pictureWidth = 0;
};

// Paints on the part exactly what paintCaptionLines paints there on the
// whole picture; topLeft is in the whole picture's pixels.
QRect paintCaptionLines(QImage &part, const PicturePart &where, QPoint topLeft, const QString &text,
                        const CaptionStyle &style, LineAlignment alignment);

// The rectangle paintCaptionLines would touch on a picture this wide, before
// it paints (not clipped to the picture).
QRect captionLinesPaintArea(QPoint topLeft, const QString &text, const CaptionStyle &style,
                            LineAlignment alignment, int pictureWidth);
