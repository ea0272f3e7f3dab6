#pragma once

#include "caption/captionstyle.h"

#include <QSize>

// A caption is sized in points against a picture that fits the window's
// canvas at its design size. On a larger picture, which the canvas shows
// scaled down to fit, the caption is drawn larger by the same factor, so it
// looks as large against the whole photo as it does against a small one.
// The factor belongs to the picture: the window's size and the zoom leave it
// alone.

// The factor by which a picture of this size is reduced to fit the space,
// never below 1.
double captionScaleFor(const QSize &picture, const QSize &fitSpace);

// The style as drawn on a picture with this factor: the font and the outline
// grow with it.
CaptionStyle scaledCaptionStyle(const CaptionStyle &style, double scale);
