#include "compose/composerecipe.h"

#include "caption/captionlines.h"

#include <algorithm>

namespace {

// Measured at a large size, where the pixel rounding of the line height is a
// small part of it; the line height grows in proportion to the point size.
constexpr float measuringPoints = 200.0f;

float pointsForHeight(const QString &text, CaptionStyle style, double pixels)
{
    style.font.size = measuringPoints;
    // A share of the picture's height is each line's height.
    const QString measuredText = text.isEmpty() ? QStringLiteral("M") : text;
    const int lines = int(captionLines(measuredText).size());
    const double lineHeight = captionLinesBoxSize(measuredText, style).height() / double(lines);
    if (lineHeight <= 0)
        return measuringPoints;
    return float(std::max(0.1, measuringPoints * pixels / lineHeight));
}

} // namespace

PlacedCaption placeCaption(const ComposeRecipe &recipe, const QSize &picture)
{
    PlacedCaption placed{recipe.style, {}};
    if (recipe.heightPercent > 0.0)
        placed.style.font.size = pointsForHeight(recipe.text, recipe.style,
                                                 picture.height() * recipe.heightPercent / 100.0);
    const QSize box = captionLinesBoxSize(recipe.text, placed.style);
    placed.box = QRect(placeCaptionBox(picture, box, recipe.gravity, recipe.offset), box);
    return placed;
}
