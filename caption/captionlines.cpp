#include "caption/captionlines.h"

#include "caption/captionpainter.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace {

// Every line is as high as the one-line box: the font's line height.
int lineHeight(const CaptionStyle &style)
{
    return captionBoxSize(QStringLiteral(" "), style).height();
}

int lineStart(LineAlignment alignment, int boxWidth, int lineWidth)
{
    switch (alignment) {
    case LineAlignment::Centre:
        return (boxWidth - lineWidth) / 2;
    case LineAlignment::Right:
        return boxWidth - lineWidth;
    default:
        return 0;
    }
}

} // namespace

QStringList captionLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

QSize captionLinesBoxSize(const QString &text, const CaptionStyle &style)
{
    const QStringList lines = captionLines(text);
    if (lines.size() == 1)
        return captionBoxSize(text, style);
    int width = 0;
    for (const QString &line : lines)
        width = std::max(width, captionBoxSize(line, style).width());
    return QSize(width, lineHeight(style) * int(lines.size()));
}

QRect paintCaptionLines(QImage &image, QPoint topLeft, const QString &text,
                        const CaptionStyle &style, LineAlignment alignment)
{
    const QStringList lines = captionLines(text);
    if (lines.size() == 1)
        return paintCaptionText(image, topLeft, text, style);
    if (image.isNull())
        return {};
    const QRect box(topLeft, captionLinesBoxSize(text, style));
    QRect touched;
    if (style.boxShown) {
        setLayoutResolution(image);
        QPainter(&image).fillRect(box, style.boxColor);
        touched = box.intersected(image.rect());
    }
    // The one box is drawn above; each line draws its text alone.
    CaptionStyle lineStyle = style;
    lineStyle.boxShown = false;
    const int height = lineHeight(style);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Measuring lays a line out whole; a left-aligned one needs no width.
        const int width = alignment == LineAlignment::Left
                              ? box.width()
                              : captionBoxSize(lines[i], style).width();
        const QPoint start(topLeft.x() + lineStart(alignment, box.width(), width),
                           topLeft.y() + int(i) * height);
        touched |= paintCaptionText(image, start, lines[i], lineStyle);
    }
    return touched;
}
