#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// `--crop WxH+X+Y` (ImageMagick's geometry) and `--resize WxH`, read before
// any file is opened; whether a crop lies inside the picture is known only
// once the picture is read.

struct CropGeometry
{
    QRect area;
    QString error; // empty when the text is a valid geometry
    bool ok() const { return error.isEmpty(); }
};

struct ResizeGeometry
{
    QSize box; // the result fits inside, aspect kept
    QString error;
    bool ok() const { return error.isEmpty(); }
};

CropGeometry parseCropGeometry(const QString &text);
ResizeGeometry parseResizeGeometry(const QString &text);

// The picture cropped, then fitted into the box; either step may be absent
// (an invalid area or box). On failure the image is null and error says why.
struct ReshapedPicture
{
    QImage image;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
ReshapedPicture cropThenResize(const QImage &picture, const QRect &crop, const QSize &resizeBox);
