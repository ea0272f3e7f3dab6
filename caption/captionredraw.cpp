#include "caption/captionredraw.h"

#include "caption/canvassurface.h"
#include "caption/twips.h"

void redrawCaption(CanvasSurface &canvas, const QString &text, CaptionPosition position)
{
    canvas.cls();
    canvas.setCurrentX(float(position.fontX));
    canvas.setCurrentY(float(position.fontY));
    canvas.print(text);
}

void pressOnCanvas(CanvasSurface &canvas, const QString &text, float x, float y,
                   CaptionPosition &position)
{
    canvas.cls();
    canvas.setCurrentX(x);
    canvas.setCurrentY(y);
    canvas.print(text);
    position.fontX = roundTwips(x);
    position.fontY = roundTwips(y);
}

void changeCaptionSize(CanvasSurface &canvas, int sliderValue, const QString &text,
                       CaptionPosition position)
{
    canvas.style().fontSize = float(sliderValue);
    redrawCaption(canvas, text, position);
}
