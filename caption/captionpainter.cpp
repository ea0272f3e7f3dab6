#include "caption/captionpainter.h"

#include "caption/captionstyle.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

constexpr int layoutDotsPerMeter = 3780; // 96 dpi

QRect boxFor(const QFontMetricsF &metrics, QPoint topLeft, const QString &text)
{
    const int width = int(std::ceil(metrics.horizontalAdvance(text)));
    const int height = int(std::ceil(metrics.height()));
    return QRect(topLeft, QSize(width, height));
}

} // namespace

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
    painter.setPen(style.textColor);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), text);
    // Italic overhang and underline can reach a little past the box.
    const int slack = int(std::ceil(metrics.height() / 2));
    return box.adjusted(-slack, 0, slack, slack).intersected(image.rect());
}
