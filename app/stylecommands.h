#pragma once

#include "caption/captionredraw.h"

class CanvasSurface;
class CommonDialog;

// The three style buttons. Each shows its dialog through CommonDialog1 and,
// only when the person confirms, changes the canvas style and redraws the
// caption where it stands. A cancel changes and redraws nothing.
// Each returns whether it changed the style.

// "选择字体": face, size as chosen (the slider is left alone), bold, italic,
// underline and strikethrough.
bool chooseCaptionFont(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                       CaptionPosition position);
// "字体颜色": the text colour.
bool chooseCaptionColor(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                        CaptionPosition position);
// "阴影颜色": the colour of the box behind the text.
bool chooseShadowColor(CommonDialog &dialog, CanvasSurface &canvas, const QString &text,
                       CaptionPosition position);
