#include "caption/captionpainter.h"

#include "caption/captionstyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int layoutDotsPerMeter = 3780; // 96 dpi

QRect boxFor(const QFontMetricsF &metrics, QPoint topLeft, const QString &text)
{
    const int width = int(std::ceil(metrics.horizontalAdvance(text)));
    const int height = int(std::ceil(metrics.height()));
    return QRect(topLeft, QSize(width, height));
}

bool hasOutline(const CaptionStyle &style)
{
    return style.strokeColor.isValid() && style.strokeWidth > 0.0;
}

// The outline is stroked along the glyphs' path before the text is drawn over
// it, so its inner half hides under the glyphs and the text itself looks as
// it does without an outline.
void strokeOutline(QPainter &painter, const QFont &font, QPointF baseline, const QString &text,
                   const CaptionStyle &style)
{
    QPainterPath glyphs;
    glyphs.addText(baseline, font, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(glyphs, QPen(style.strokeColor, style.strokeWidth, Qt::SolidLine,
                                    Qt::RoundCap, Qt::RoundJoin));
    painter.restore();
}

// Italic overhang and underline can reach a little past the box, and an
// outline reaches past the glyphs on every side, above the box too.
QRect touchedArea(const QFontMetricsF &metrics, QPoint topLeft, const QString &text,
                  const CaptionStyle &style)
{
    const int outline = hasOutline(style) ? int(std::ceil(style.strokeWidth)) : 0;
    const int slack = int(std::ceil(metrics.height() / 2)) + outline;
    return boxFor(metrics, topLeft, text).adjusted(-slack, -outline, slack, slack);
}

// Metrics as they are on any image laid out at 96 dpi.
QFontMetricsF layoutMetrics(const CaptionStyle &style)
{
    QImage device(1, 1, QImage::Format_RGB32);
    setLayoutResolution(device);
    return QFontMetricsF(style.font.toQFont(), &device);
}

} // namespace

QRect captionPaintArea(QPoint topLeft, const QString &text, const CaptionStyle &style)
{
    if (text.isEmpty())
        return {};
    return touchedArea(layoutMetrics(style), topLeft, text, style);
}

QSize captionBoxSize(const QString &text, const CaptionStyle &style)
{
    if (text.isEmpty())
        return {};
    return boxFor(layoutMetrics(style), QPoint(), text).size();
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
    setLayoutResolution(image);
    const QFont font = style.font.toQFont();
    QPainter painter(&image);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &image);
    const QRect box = boxFor(metrics, topLeft, text);
    if (style.boxShown)
        painter.fillRect(box, style.boxColor);
    const QPointF baseline(topLeft.x(), topLeft.y() + metrics.ascent());
    if (hasOutline(style))
        strokeOutline(painter, font, baseline, text, style);
    painter.setPen(style.textColor);
    painter.drawText(baseline, text);
    return touchedArea(metrics, topLeft, text, style).intersected(image.rect());
}
