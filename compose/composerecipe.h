#pragma once

#include "caption/captionstyle.h"
#include "compose/captionplacement.h"
#include "compose/composegeometry.h"
#include "picture/jpegencoding.h"
#include "picture/photometadata.h"

#include <QPoint>
#include <QSize>
#include <QString>

// What is done to every picture of a batch, in this order: crop, resize,
// caption, black-and-white, and how it is written. Everything after the
// resize is in the pixels of the resized picture.
struct ComposeRecipe
{
    CropGeometry crop; // placed by gravity, as the caption is
    ResizeGeometry resize;
    QString text;
    CaptionStyle style;
    CaptionGravity gravity = CaptionGravity::NorthWest;
    QPoint offset;              // --at, from the gravity's edge into the picture
    double heightPercent = 0.0; // > 0: the font is sized to this share of the picture's height
    bool gray = false;
    // Of a JPEG encoded from its pixels and of a lossy WebP file, 1..100;
    // 0: not asked, each format's own default.
    int quality = 0;
    bool lossless = false; // WebP files lossless
    qint64 maxBytes = 0;   // a JPEG's largest size; 0: any
    MetadataKept metadata = MetadataKept::All;
    // False (--reencode) encodes every JPEG from its pixels, as the only way
    // once was.
    bool keepsJpegPhotos = true;

    // Only the caption changes the picture: a JPEG can keep its photo.
    bool onlyCaptions() const
    {
        return keepsJpegPhotos && !crop.isSet() && !resize.isSet() && !gray;
    }
};

// The caption as it lands on one picture of this size.
struct PlacedCaption
{
    CaptionStyle style; // the font's size resolved for this picture
    QRect box;          // in the picture's pixels; may lie partly or wholly outside
};

PlacedCaption placeCaption(const ComposeRecipe &recipe, const QSize &picture);
