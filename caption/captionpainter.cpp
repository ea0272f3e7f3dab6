#include "caption/captionpainter.h"

#include "caption/captionstyle.h"
#include "caption/fontfaces.h"
#include "caption/textcut.h"
#include "caption/tracedtext.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <utility>

namespace {

constexpr int layoutDotsPerMeter = 3780; // 96 dpi

QRect boxFor(const QFontMetricsF &metrics, QPoint topLeft, const QString &text)
{
    const int width = int(std::ceil(metrics.horizontalAdvance(text)));
    const int height = int(std::ceil(metrics.height()));
    return QRect(topLeft, QSize(width, height));
}

// Hinting may move an outline by up to a pixel from where its unhinted path
// lies, and antialiasing spreads the edge over one more.
constexpr int inkMargin = 2;

// The outline is stroked along the glyphs' path before the text is drawn over
// it, so its inner half hides under the glyphs and the text itself looks as
// it does without an outline.
void strokeOutline(QPainter &painter, const QPainterPath &glyphs, const CaptionStyle &style)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(glyphs, QPen(style.strokeColor, style.strokeWidth, Qt::SolidLine,
                                    Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

// Accents on capitals, stacked marks and many CJK faces reach above the
// font's ascent, so the glyphs' own outlines and metrics bound the ink rather
// than the line's. Italic overhang and underline can reach a little past the
// box, and an outline reaches past the glyphs on every side.
QRect touchedArea(const QRect &box, const QRectF &glyphs, const CaptionStyle &style)
{
    const int outline = style.hasOutline() ? int(std::ceil(style.strokeWidth)) : 0;
    const int slack = int(std::ceil(box.height() / 2.0)) + outline;
    const int ink = inkMargin + outline;
    const QRect glyphArea = glyphs.toAlignedRect();
    return box.adjusted(-slack, -outline, slack, slack) | glyphArea.adjusted(-ink, -ink, ink, ink);
}

// How far past the image's right edge the text is still laid out. The
// glyphs just before the cut may lose a kerning or ligature partner, and
// italic overhang, marks and an outline reach back from a glyph that starts
// past the edge. Two lines' height and the outline's width keep all of
// these off the image for any glyph narrower than a line is high.
qreal laidOutPastEdge(const QFontMetricsF &metrics, const CaptionStyle &style)
{
    const qreal outline = style.hasOutline() ? style.strokeWidth : 0.0;
    return 2 * metrics.height() + outline;
}

// A device that lays text out at 96 dpi, as every image the caption is drawn on does.
const QImage &layoutDevice()
{
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        setLayoutResolution(image);
        return image;
    }();
    return device;
}

QFont captionFont(const CaptionStyle &style, const QPaintDevice &device)
{
    return QFont(withColourEmoji(style.font.toQFont()), &device);
}

} // namespace

CaptionText::CaptionText(QPoint topLeft, const QString &text, const CaptionStyle &style,
                         int imageWidth)
    : m_style(style)
{
    if (text.isEmpty())
        return;
    const QPaintDevice &device = layoutDevice();
    m_font = captionFont(style, device);
    const QFontMetricsF metrics(m_font, &device);
    const qreal reach = qreal(imageWidth) - topLeft.x() + laidOutPastEdge(metrics, style);
    m_text = cutTextBeyond(text, metrics, reach);
    m_box = boxFor(metrics, topLeft, m_text);
    m_baseline = QPointF(topLeft.x(), topLeft.y() + metrics.ascent());
    TracedText traced = traceText(m_baseline, m_text, m_font);
    m_glyphs = std::move(traced.outlines);
    m_area = touchedArea(m_box, m_glyphs.boundingRect() | traced.glyphArea, style);
}

QRect CaptionText::paint(QImage &image) const
{
    if (m_text.isEmpty() || image.isNull())
        return {};
    setLayoutResolution(image);
    QPainter painter(&image);
    paint(painter);
    return m_area.intersected(image.rect());
}

void CaptionText::paint(QPainter &painter) const
{
    if (m_text.isEmpty())
        return;
    painter.save();
    painter.setFont(m_font);
    if (m_style.boxShown)
        painter.fillRect(m_box, m_style.boxColor);
    if (m_style.hasOutline())
        strokeOutline(painter, m_glyphs, m_style);
    painter.setPen(m_style.textColor);
    painter.drawText(m_baseline, m_text);
    painter.restore();
}

QSize captionBoxSize(const QString &text, const CaptionStyle &style)
{
    if (text.isEmpty())
        return {};
    const QPaintDevice &device = layoutDevice();
    return boxFor(QFontMetricsF(captionFont(style, device), &device), QPoint(), text).size();
}

void setLayoutResolution(QImage &image)
{
    if (image.dotsPerMeterX() != layoutDotsPerMeter)
        image.setDotsPerMeterX(layoutDotsPerMeter);
    if (image.dotsPerMeterY() != layoutDotsPerMeter)
        image.setDotsPerMeterY(layoutDotsPerMeter);
}

QRect paintCaptionText(QImage &image, QPoint topLeft, const QString &text,
                       const CaptionStyle &style)
{
    if (text.isEmpty() || image.isNull())
        return {};
    return CaptionText(topLeft, text, style, image.width()).paint(image);
}
