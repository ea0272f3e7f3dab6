#include "caption/twips.h"

#include <cmath>
#include <limits>

int twipsToPixel(float twips)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

qint32 roundTwips(float twips)
{
    // nearbyint rounds halves to even under the default rounding mode.
    const double rounded = std::nearbyint(double(twips));
    constexpr double lowest = std::numeric_limits<qint32>::min();
    constexpr double highest = std::numeric_limits<qint32>::max();
    return qint32(rounded < lowest ? lowest : rounded > highest ? highest : rounded);
}
