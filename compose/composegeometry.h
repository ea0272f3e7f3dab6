#pragma once

#include "compose/captionplacement.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// `--crop` and `--resize` written as ImageMagick users write them, read
// before any file is opened. Where a crop lands and what size a resize gives
// depend on each picture, so both are worked out once it is read (or its
// header is).

struct CropGeometry
{
    enum class Kind {
        None,   // the whole picture
        Area,   // WxH+X+Y: that area, which must lie inside the picture
        Size,   // WxH: that size placed by --gravity, cut down to the picture
        Aspect, // A:B: the largest area of that shape, placed by --gravity
    };
    Kind kind = Kind::None;
    QRect area;    // Area: the rectangle; Size: the size; Aspect: A by B
    QString error; // empty when the text is a valid geometry
    bool ok() const { return error.isEmpty(); }
    bool isSet() const { return kind != Kind::None; }
    static CropGeometry ofArea(const QRect &area);
};

struct ResizeGeometry
{
    enum class Kind {
        None,    // the size the crop left
        Fit,     // WxH: the largest size of the picture's shape inside the box
        Fill,    // WxH^: the smallest size of the picture's shape that covers the box
        Exact,   // WxH!: the box itself, shape not kept
        Width,   // W or Wx: that width, shape kept
        Height,  // xH: that height, shape kept
        Percent, // N%: both sides scaled by N %
    };
    Kind kind = Kind::None;
    QSize box;
    double percent = 0.0;
    QString error;
    bool ok() const { return error.isEmpty(); }
    bool isSet() const { return kind != Kind::None; }
    static ResizeGeometry fit(const QSize &box);
};

CropGeometry parseCropGeometry(const QString &text);
ResizeGeometry parseResizeGeometry(const QString &text);

// The area of a picture of this size the crop cuts, placed by gravity; an
// Area crop comes back as given, even when it does not fit the picture.
QRect cropArea(const CropGeometry &crop, const QSize &picture, CaptionGravity gravity);
// The size a picture of this size is resized to, with ImageMagick's rounding.
QSize resizedSize(const ResizeGeometry &resize, const QSize &picture);

// The picture cropped, then resized; either step may be absent. On failure
// the image is null and error says why.
struct ReshapedPicture
{
    QImage image;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
ReshapedPicture cropThenResize(const QImage &picture, const CropGeometry &crop,
                               const ResizeGeometry &resize,
                               CaptionGravity gravity = CaptionGravity::NorthWest);
