#include "app/stylecommands.h"

#include "app/commondialog.h"
#include "caption/canvassurface.h"

bool chooseCaptionFont(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                       CaptionPosition position)
{
    if (!dialog.showFont())
        return false;
    const FontChoice font = dialog.font();
    CaptionStyle &style = canvas.style();
    style.fontName = font.name;
    style.fontSize = font.size;
    style.bold = font.bold;
    style.italic = font.italic;
    style.underline = font.underline;
    style.strikethru = font.strikethru;
    redrawCaption(canvas, text, position);
    return true;
}

bool chooseCaptionColor(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                        CaptionPosition position)
{
    if (!dialog.showColor())
        return false;
    canvas.style().foreColor = dialog.color();
    redrawCaption(canvas, text, position);
    return true;
}

bool chooseShadowColor(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                       CaptionPosition position)
{
    if (!dialog.showColor())
        return false;
    canvas.style().backColor = dialog.color();
    redrawCaption(canvas, text, position);
    return true;
}
