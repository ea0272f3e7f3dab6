#include "caption/tracedtext.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

namespace {

// Colour bitmap glyphs live in these tables (Google's and Apple's). Qt
// traces such a face through FreeType's bitmap path, which leaves the face
// shared with the engine that draws at the wrong size: emoji drawn after it
// come out too large or not at all. So it is never traced.
bool holdsBitmapsOnly(const QRawFont &face)
{
    return !face.fontTable("CBLC").isEmpty() || !face.fontTable("sbix").isEmpty();
}

// Qt leaves a FreeType face offset by the fraction of a pixel at which it
// last drew a new glyph, and traces outlines through that offset, so an
// outline would move by up to 1/64 pixel with whatever was drawn before it:
// the first picture a compose worker captions would differ from the next.
// A face engine made afresh starts without the offset, so the outlines come
// from a copy of the face made at another size and back at its own.
QRawFont withoutDrawingOffset(QRawFont face)
{
    const qreal size = face.pixelSize();
    face.setPixelSize(size + 1.0);
    face.setPixelSize(size);
    return face;
}

// As QPainterPath::addText adds them: across each run, from the font's own metrics.
void addDecorations(TracedText &traced, const QGlyphRun &run, QPointF baseline,
                    const QFontMetricsF &metrics)
{
    const QRectF extent = run.boundingRect();
    const qreal thickness = metrics.lineWidth();
    if (run.underline())
        traced.outlines.addRect(extent.left() + baseline.x(), baseline.y() + metrics.underlinePos(),
                                extent.width(), thickness);
    if (run.strikeOut())
        traced.outlines.addRect(extent.left() + baseline.x(), baseline.y() - metrics.ascent() / 3,
                                extent.width(), thickness);
}

} // namespace

TracedText traceText(QPointF baseline, const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // The layout's line stands as tall as its tallest face; its glyphs are
    // placed from its own baseline onto the caption's.
    const QPointF shift = baseline - QPointF(0, line.ascent());
    const QFontMetricsF metrics(font);
    TracedText traced;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont face = run.rawFont();
        const bool outlined = !holdsBitmapsOnly(face);
        const QRawFont tracedFace = outlined ? withoutDrawingOffset(face) : face;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QPointF at = shift + positions[i];
            traced.glyphArea |= face.boundingRect(glyphs[i]).translated(at);
            if (outlined)
                traced.outlines.addPath(tracedFace.pathForGlyph(glyphs[i]).translated(at));
        }
        addDecorations(traced, run, baseline, metrics);
    }
    return traced;
}
