#include "caption/captionredraw.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionpainter.h"
#include "caption/twips.h"

namespace {

QPoint pixelOf(float x, float y)
{
    return {twipsToPixel(x), twipsToPixel(y)};
}

void drawCaptionAt(CanvasSurface &surface, const Caption &caption, float x, float y)
{
    surface.restore();
    surface.drawText(caption.text, caption.style, pixelOf(x, y));
}

} // namespace

void drawCaption(CanvasSurface &surface, const Caption &caption)
{
    drawCaptionAt(surface, caption, float(caption.position.x), float(caption.position.y));
}

void moveCaption(CanvasSurface &surface, Caption &caption, float x, float y)
{
    drawCaptionAt(surface, caption, x, y);
    caption.position = {roundTwips(x), roundTwips(y)};
}

QRect drawnCaptionBox(const Caption &caption)
{
    const QPoint topLeft = pixelOf(float(caption.position.x), float(caption.position.y));
    return {topLeft, captionBoxSize(caption.text, caption.style)};
}
