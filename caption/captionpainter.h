#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QImage;
struct CaptionStyle;

// Prints one line of text with its top-left corner at topLeft (pixels of the
// image) and returns the rectangle it touched, clipped to the image. With
// fontTransparent off the text stands on a box of the back colour that spans
// the text's advance, leading and trailing spaces included, and the font's
// line height.
QRect printCaption(QImage &image, QPoint topLeft, const QString &text, const CaptionStyle &style);

// Text is laid out at 96 dpi whatever the screen or a loaded file declares,
// so a 20 pt caption has the same pixel size everywhere and in every file.
void setLayoutResolution(QImage &image);
