#pragma once

#include "picture/photometadata.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

// A caption put on a JPEG photo without encoding the photo again: the file
// is written from its own DCT coefficients, and only the blocks under the
// caption are decoded, drawn on and encoded again, with the photo's own
// quantisation tables and sampling. Every other block, the baseline or
// progressive form, the restart interval and every APPn and COM segment
// (EXIF with its orientation, the ICC profile, XMP, comments) stay as they
// were, but for what `kept` removes. The file keeps its size within a few
// per cent and nothing outside the caption loses quality.
//
// The caption is placed on the picture as shown, turned upright by its EXIF
// orientation as the decoder turns it; its area and its pixels are turned
// into the stored orientation and back.

struct PhotoCaption
{
    // The rectangle the caption may change on an upright picture of this
    // size, in its pixels (anything outside the picture is ignored).
    std::function<QRect(QSize upright)> area;
    // Draws the caption on part, which holds the upright picture's pixels
    // from origin on (Format_RGB32), as it would be drawn on the whole.
    std::function<void(QImage &part, QPoint origin, QSize upright)> paint;
};

struct CaptionedPhoto
{
    QByteArray bytes; // the new file; empty when this way cannot serve
    QString fallBack; // why it cannot, in the user's language
    QSize uprightSize;
    QRect encodedArea;   // the MCUs encoded again, in the stored picture's pixels
    int encodedMcus = 0; // how many
    int totalMcus = 0;
    // Written in one pass over its scan (see rewriteSequentialJpeg) rather
    // than from all its coefficients read by libjpeg, which takes longer.
    bool inOnePass = false;
};

CaptionedPhoto captionKeepingPhoto(const QByteArray &jpeg, const PhotoCaption &caption,
                                   MetadataKept kept);
