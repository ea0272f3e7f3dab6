#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// Cutting a part out of a picture and scaling it, for the crop window and
// for `morvane compose --crop/--resize`.

// The largest size of size's shape inside box, each side at least 1 pixel:
// a 300×300 cut fitted into 400×400 becomes 400×400, enlarging included.
QSize fitInside(const QSize &size, const QSize &box);

// Why area cannot be cut out of a picture of pictureSize, or empty.
QString cutRefusal(const QRect &area, const QSize &pictureSize);

// The area of picture, scaled smoothly to outputSize; an invalid outputSize
// keeps the area's own pixels. Null when area lies outside the picture or
// memory for the cut-out is short.
QImage cutOut(const QImage &picture, const QRect &area, const QSize &outputSize = QSize());
