#pragma once

#include "caption/captionstyle.h"

#include <QPoint>
#include <QString>
#include <QVector>

#include <algorithm>

// What the persistent image shows, described by how it was made rather than
// by its pixels: which picture, then each text drawn and each grey pass
// since the last restore, in order. Two equal descriptions mean equal
// pixels, so the window can tell unsaved work from a redraw of the same
// caption without reading a 12-megapixel image. (Unequal descriptions may
// still draw the same pixels; such a change is only asked about once too
// often.)
struct SurfaceContent
{
    struct Step
    {
        // Empty text with grayPass false draws nothing and is not recorded.
        bool grayPass = false;
        QString text;
        CaptionStyle style;
        QPoint topLeft;

        bool operator==(const Step &other) const
        {
            return grayPass == other.grayPass && text == other.text && style == other.style &&
                   topLeft == other.topLeft;
        }
    };

    quint64 picture = 0;       // a new number for every picture the surface is given
    double captionScale = 1.0; // how much larger captions are drawn on this picture
    QVector<Step> steps;

    // Whether a caption was drawn since the picture was last shown alone.
    bool showsText() const
    {
        return std::any_of(steps.begin(), steps.end(),
                           [](const Step &step) { return !step.grayPass; });
    }

    bool operator==(const SurfaceContent &other) const
    {
        return picture == other.picture && captionScale == other.captionScale &&
               steps == other.steps;
    }
    bool operator!=(const SurfaceContent &other) const { return !(*this == other); }
};
