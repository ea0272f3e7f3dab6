#pragma once

#include "app/formdesign.h"

#include <QSize>

class QPainter;

// Draws the design's lines that belong to one parent onto that parent's own
// surface, beneath its child controls. The window's lines follow its size
// (see WindowLayout::stretchedLine).
void paintDesignLines(QPainter &painter, ControlParent parent);
void paintWindowLines(QPainter &painter, const QSize &client);
