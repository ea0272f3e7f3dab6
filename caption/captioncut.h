#pragma once

#include "caption/caption.h"

#include <QRect>
#include <QSize>

// Where the caption stands on a cut-out of its picture: at the same place
// relative to the cut, scaled as the cut is scaled to its output size. A
// caption whose top-left corner the cut leaves out starts at the nearest
// edge of the cut-out instead, so it is never lost from sight.
CaptionPosition positionAfterCut(const CaptionPosition &position, const QRect &cut,
                                 const QSize &output);
