#pragma once

#include <QtGlobal>

class CommonDialog;
struct CaptionStyle;

// The style commands that show a dialog: the three style buttons and the
// canvas menu's colours. Each shows its dialog through the window's shared
// dialog and, only when the person confirms, changes the caption style. Each
// returns whether it changed the style, so the window redraws only then.

// "选择字体": opens on the caption's font; face, size as chosen, bold,
// italic, underline and strike-out.
bool chooseCaptionFont(CommonDialog &dialog, CaptionStyle &style);
// "字体颜色": the text colour.
bool chooseTextColor(CommonDialog &dialog, CaptionStyle &style);
// "阴影颜色" and the menu's "文字框颜色…": the colour of the box behind the
// text, translucent as chosen. A clear colour (alpha 0) takes the box away
// and keeps the colour it had, for "显示文字框" to bring back; any other
// colour shows the box.
bool chooseBoxColor(CommonDialog &dialog, CaptionStyle &style);
// "描边颜色…": the outline's colour; an outline that had no width takes the
// default one.
bool chooseStrokeColor(CommonDialog &dialog, CaptionStyle &style);

// The canvas menu's style choices without a dialog.

// "显示文字框".
void showBox(CaptionStyle &style, bool shown);
// "描边宽度": an outline that had no colour is drawn black.
void setStrokeWidth(CaptionStyle &style, qreal width);
// "无描边": the outline goes, colour and width, as in the start-up style.
void removeOutline(CaptionStyle &style);
