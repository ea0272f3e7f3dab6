#pragma once

#include "app/formdesign.h"

#include <QLine>
#include <QRect>
#include <QSize>

// Where the window's parts stand for a given client size. At the design size
// everything stands where the design draws it; a larger window keeps the
// panel against its right edge and the information box at its foot, and
// gives the canvas the rest: the space left of the panel and above the
// information box, from the canvas's design corner on. A fitted photo is
// therefore never hidden beneath another control.
struct WindowLayout
{
    QRect panel;
    QRect infoBox;
    QRect canvasSpace;

    static QSize designSize() { return {FormDesign::clientWidth, FormDesign::clientHeight}; }
    // Sizes below the design size are laid out as the design size.
    static WindowLayout forClientSize(const QSize &client);
    // The canvas's space in the window at its design size.
    static QSize designCanvasSpace() { return forClientSize(designSize()).canvasSpace.size(); }

    // A window line reaching the design's right or bottom edge (or past it)
    // keeps reaching it in a larger window; other lines stay as drawn.
    static QLine stretchedLine(const LineDesign &line, const QSize &client);
};
