#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QFont;
class QString;

// One line of text as the caption's outline and its redraw need it: the
// glyphs' outlines, with the underline and strike-out the font asks for, and
// the area the glyphs' own metrics give them, bitmap glyphs included.
struct TracedText
{
    QPainterPath outlines;
    QRectF glyphArea;
};

// Lays the text out once from its baseline, in pixels of the device the font
// is resolved for. A colour emoji has no outline to trace: its face holds
// bitmaps only, and it adds its area alone.
TracedText traceText(QPointF baseline, const QString &text, const QFont &font);
