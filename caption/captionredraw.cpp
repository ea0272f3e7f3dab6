#include "caption/captionredraw.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionscale.h"
#include "caption/twips.h"

namespace {

void drawCaptionAt(CanvasSurface &surface, const Caption &caption, float x, float y)
{
    surface.restore();
    surface.drawText(caption.text, scaledCaptionStyle(caption.style, surface.captionScale()),
                     QPoint(twipsToPixel(x), twipsToPixel(y)));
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
