/*
 * Compares caption fonts and styles field by field, and converts a caption font to and from a
 * QFont, carrying the face, the point size and the four effects.
 */
#include "caption/captionstyle.h"

bool CaptionFont::operator==(const CaptionFont &other) const
{
    return name == other.name && size == other.size && bold == other.bold &&
           italic == other.italic && underline == other.underline && strikeOut == other.strikeOut;
}

QFont CaptionFont::toQFont() const
{
    QFont result(name);
    // Sizes outside the slider's range stay as chosen; Qt refuses only <= 0.
    result.setPointSizeF(size > 0.0f ? size : 1.0);
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    result.setStrikeOut(strikeOut);
    return result;
}

CaptionFont CaptionFont::fromQFont(const QFont &font)
{
    return CaptionFont{font.family(), float(font.pointSizeF()), font.bold(),
                       font.italic(), font.underline(),         font.strikeOut()};
}

bool CaptionStyle::operator==(const CaptionStyle &other) const
{
    // strokeWidth is compared even when strokeColor is invalid, so two styles with no outline but
    // different widths count as different.
    return font == other.font && textColor == other.textColor && boxColor == other.boxColor &&
           boxShown == other.boxShown && strokeColor == other.strokeColor &&
           strokeWidth == other.strokeWidth;
}
