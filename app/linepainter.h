#pragma once

#include <QString>

class QPainter;

// Draws the design's lines that belong to one parent ("Form1" or "Frame1")
// onto that parent's own surface, beneath its child controls.
void paintDesignLines(QPainter &painter, const QString &parent);
