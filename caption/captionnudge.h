#pragma once

#include "caption/caption.h"

#include <QPoint>
#include <QSize>

#include <optional>

// The arrow keys on the canvas nudge the caption by one pixel, by ten with
// Shift held. Any other key, or Ctrl or Alt held, is no nudge: those keys
// belong to the canvas's shortcuts.
std::optional<QPoint> nudgeStep(int key, Qt::KeyboardModifiers modifiers);

// The caption position after a nudge of `step` pixels on a picture of the
// given size. A nudge stops at the picture's edges and never pushes a
// caption that already stands beyond one further out; nudging back in
// always works.
CaptionPosition nudgeCaption(CaptionPosition from, QPoint step, QSize picture);
