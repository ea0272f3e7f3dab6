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

namespace {

// Each line as laid out for a picture layoutWidth pixels wide, in order; the
// box around them all is drawn separately.
template <typename Visit>
void forEachLine(QPoint topLeft, const QString &text, const CaptionStyle &style,
                 LineAlignment alignment, int layoutWidth, Visit visit)
{
    const QStringList lines = captionLines(text);
    if (lines.size() == 1) {
        visit(CaptionText(topLeft, text, style, layoutWidth));
        return;
    }
    const QRect box(topLeft, captionLinesBoxSize(text, style));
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
        visit(CaptionText(start, lines[i], lineStyle, layoutWidth));
    }
}

QRect paintLines(QImage &image, QPoint topLeft, const QString &text, const CaptionStyle &style,
                 LineAlignment alignment, int layoutWidth)
{
    if (image.isNull())
        return {};
    QRect touched;
    // The one box under several lines; a single line draws its own.
    if (style.boxShown && captionLines(text).size() > 1) {
        setLayoutResolution(image);
        const QRect box(topLeft, captionLinesBoxSize(text, style));
        QPainter(&image).fillRect(box, style.boxColor);
        touched = box.intersected(image.rect());
    }
    forEachLine(topLeft, text, style, alignment, layoutWidth,
                [&](const CaptionText &line) { touched |= line.paint(image); });
    return touched;
}

} // namespace

QRect paintCaptionLines(QImage &image, QPoint topLeft, const QString &text,
                        const CaptionStyle &style, LineAlignment alignment)
{
    return paintLines(image, topLeft, text, style, alignment, image.width());
}

QRect paintCaptionLines(QImage &part, const PicturePart &where, QPoint topLeft, const QString &text,
                        const CaptionStyle &style, LineAlignment alignment)
{
    // Shifted by whole pixels, every glyph and edge lands on the same
    // fraction of a pixel as on the whole picture, and the text is cut at
    // the same place past its right edge.
    return paintLines(part, topLeft - where.origin, text, style, alignment,
                      where.pictureWidth - where.origin.x());
}

QRect captionLinesPaintArea(QPoint topLeft, const QString &text, const CaptionStyle &style,
                            LineAlignment alignment, int pictureWidth)
{
    QRect area;
    if (style.boxShown && captionLines(text).size() > 1)
        area = QRect(topLeft, captionLinesBoxSize(text, style));
    forEachLine(topLeft, text, style, alignment, pictureWidth,
                [&](const CaptionText &line) { area |= line.area(); });
    return area;
}
