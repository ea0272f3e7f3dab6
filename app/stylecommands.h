#pragma once

class CommonDialog;
struct CaptionStyle;

// The three style buttons. Each shows its dialog through the window's shared
// dialog and, only when the person confirms, changes the caption style. Each
// returns whether it changed the style, so the window redraws only then.

// "选择字体": opens on the caption's font; face, size as chosen, bold,
// italic, underline and strike-out.
bool chooseCaptionFont(CommonDialog &dialog, CaptionStyle &style);
// "字体颜色": the text colour.
bool chooseTextColor(CommonDialog &dialog, CaptionStyle &style);
// "阴影颜色": the colour of the box behind the text.
bool chooseBoxColor(CommonDialog &dialog, CaptionStyle &style);
