#pragma once

#include "caption/captionstyle.h"

#include <QFont>
#include <QPainterPath>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>

class QImage;
class QPainter;

// Paints one line of text with its top-left corner at topLeft (pixels of the
// image) and returns the rectangle it touched, clipped to the image. With
// the box shown the text stands on a box of the box colour that spans
// the text's advance, leading and trailing spaces included, and the font's
// line height. Only what can show on the image is laid out and drawn: a text
// that runs past the image's right edge is cut a little beyond it.
QRect paintCaptionText(QImage &image, QPoint topLeft, const QString &text,
                       const CaptionStyle &style);

// One line of caption text laid out once, at 96 dpi: what it will touch is
// known before it paints, so pixels can be put aside first without laying
// the text out twice. It is laid out for an image imageWidth pixels wide,
// and of a text running past that image's right edge only the part up to a
// little beyond the edge is laid out, so a caption of any length costs what
// the image can show of it; what it draws on the image is what the whole
// text would draw there.
class CaptionText
{
public:
    CaptionText(QPoint topLeft, const QString &text, const CaptionStyle &style, int imageWidth);
    // The rectangle paint() touches (not clipped to any image); empty for no text.
    QRect area() const { return m_area; }
    // The box behind the text as laid out (not clipped to any image).
    QRect box() const { return m_box; }
    // Paints, on an image as wide as it was laid out for, as paintCaptionText
    // does and returns area() clipped to the image.
    QRect paint(QImage &image) const;
    // Paints with a painter whose transform maps the image's pixels where
    // they are shown, as a view shows the caption over a reduced picture.
    void paint(QPainter &painter) const;

private:
    QString m_text; // the part laid out
    CaptionStyle m_style;
    QFont m_font; // resolved for 96 dpi
    QRect m_box;
    QPointF m_baseline;
    QPainterPath m_glyphs; // the outlines the text is drawn from
    QRect m_area;
};

// The size of the box paintCaptionText would draw for this text, box shown
// or not: the whole text's advance by the font's line height, in pixels.
QSize captionBoxSize(const QString &text, const CaptionStyle &style);

// Text is laid out at 96 dpi whatever the screen or a loaded file declares,
// so a 20 pt caption has the same pixel size everywhere and in every file.
void setLayoutResolution(QImage &image);
