#include "caption/captionstyle.h"

QFont CaptionStyle::font() const
{
    QFont result(fontName);
    // Sizes outside the slider's range stay as chosen; Qt refuses only <= 0.
    result.setPointSizeF(fontSize > 0.0f ? fontSize : 1.0);
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStrikeOut(strikethru);
    return result;
}
