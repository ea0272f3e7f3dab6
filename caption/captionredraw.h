#pragma once

#include <QRect>

class CanvasSurface;
struct Caption;

// Restores the canvas to its picture and draws the caption at its position,
// at the size the picture's caption scale gives it: the one drawing sequence
// behind typing, the slider and the style commands.
void drawCaption(CanvasSurface &surface, const Caption &caption);

// A press draws the caption at the exact press point (twips, fractions kept)
// and then stores that point, rounded, as the caption's position.
void moveCaption(CanvasSurface &surface, Caption &caption, float x, float y);

// The box of the caption drawn on the canvas, in its pixels: what a press
// grabs the caption by. Empty when none is drawn, as on a picture just
// opened. A caption running past the picture's right edge ends a little
// past it, as far as it is laid out.
QRect drawnCaptionBox(const CanvasSurface &surface);
