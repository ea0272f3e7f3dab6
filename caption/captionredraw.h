#pragma once

#include <QString>
#include <QtGlobal>

class CanvasSurface;

// Where the caption stands: whole twips from the canvas's top-left corner.
// Only a press on the canvas moves it; opening a picture keeps it.
struct CaptionPosition
{
    qint32 fontX = 0;
    qint32 fontY = 0;
};

// Clear the canvas back to its picture and print the caption at the caption
// position: the one drawing sequence behind typing, the slider and styling.
void redrawCaption(CanvasSurface &canvas, const QString &text, CaptionPosition position);

// A press draws the caption at the exact press point (twips, fractions kept)
// and then stores that point, rounded, as the new caption position.
void pressOnCanvas(CanvasSurface &canvas, const QString &text, float x, float y,
                   CaptionPosition &position);

// The slider sets the caption size in whole points, then redraws.
void changeCaptionSize(CanvasSurface &canvas, int sliderValue, const QString &text,
                       CaptionPosition position);
