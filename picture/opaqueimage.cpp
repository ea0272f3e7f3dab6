/*
 * Turns any image into opaque Format_RGB32: it converts directly when there is no alpha, and
 * otherwise paints the image over a white canvas.
 */
#include "picture/opaqueimage.h"

#include <QPainter>

#include "picture/picturememory.h"

QImage opaqueRgb32(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return convertPicture(PictureStep::Flattening, image, QImage::Format_RGB32);
    QImage canvas = allocatePicture(PictureStep::Flattening, image.size(), QImage::Format_RGB32);
    // A canvas that cannot be allocated gives a null result.
    if (canvas.isNull())
        return {};
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, image);
    painter.end();
    return canvas;
}
