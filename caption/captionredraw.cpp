#include "caption/captionredraw.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionpainter.h"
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

// A grey pass keeps the caption under it; a redraw starts the steps anew.
QRect drawnCaptionBox(const CanvasSurface &surface)
{
    const auto &steps = surface.content().steps;
    for (auto step = steps.crbegin(); step != steps.crend(); ++step) {
        if (!step->grayPass) // laid out as far as the picture shows it: a long text costs no more
            return CaptionText(step->topLeft, step->text, step->style, surface.size().width())
                .box();
    }
    return {};
}
