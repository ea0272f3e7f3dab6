#pragma once

#include "caption/captionstyle.h"

#include <QString>
#include <QtGlobal>

// Where the caption stands: whole twips from the canvas's top-left corner.
// Only a press on the canvas moves it; opening a picture keeps it.
struct CaptionPosition
{
    qint32 x = 0;
    qint32 y = 0;

    bool operator==(const CaptionPosition &other) const { return x == other.x && y == other.y; }
};

// Everything that makes a caption: what it says, where it stands and how it
// looks. The window holds one; `morvane compose` builds one from its options.
struct Caption
{
    QString text;
    CaptionPosition position;
    CaptionStyle style;

    bool operator==(const Caption &other) const
    {
        return text == other.text && position == other.position && style == other.style;
    }
};
