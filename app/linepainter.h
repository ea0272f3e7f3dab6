#pragma once

#include "app/formdesign.h"

class QPainter;

// Draws the design's lines that belong to one parent onto that parent's own
// surface, beneath its child controls.
void paintDesignLines(QPainter &painter, ControlParent parent);
