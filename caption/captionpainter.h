#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
struct CaptionStyle;

// Paints one line of text with its top-left corner at topLeft (pixels of the
// image) and returns the rectangle it touched, clipped to the image. With
// the box shown the text stands on a box of the box colour that spans
// the text's advance, leading and trailing spaces included, and the font's
// line height.
QRect paintCaptionText(QImage &image, QPoint topLeft, const QString &text,
                       const CaptionStyle &style);

// The rectangle paintCaptionText would touch, before it paints (not clipped
// to any image).
QRect captionPaintArea(QPoint topLeft, const QString &text, const CaptionStyle &style);

// The size of the box paintCaptionText would draw for this text, box shown
// or not: the text's advance by the font's line height, in pixels.
QSize captionBoxSize(const QString &text, const CaptionStyle &style);

// Text is laid out at 96 dpi whatever the screen or a loaded file declares,
// so a 20 pt caption has the same pixel size everywhere and in every file.
void setLayoutResolution(QImage &image);
