#include "caption/captionredraw.h"

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionpainter.h"
#include "caption/twips.h"

namespace {

void drawCaptionAt(CanvasSurface &surface, const Caption &caption, float x, float y)
{
    surface.restore();
    surface.drawText(caption.text, caption.style, QPoint(twipsToPixel(x), twipsToPixel(y)));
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
QRect drawnCaptionBox(const SurfaceContent &content)
{
    for (auto step = content.steps.crbegin(); step != content.steps.crend(); ++step) {
        if (!step->grayPass)
            return {step->topLeft, captionBoxSize(step->text, step->style)};
    }
    return {};
}
