#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// A large photo is shown fitted long before its full decode is done: libjpeg
// decodes it reduced to a half, a quarter or an eighth on each side (DCT
// scaling, which skips most of the inverse transform and all the colour
// upsampling), the smallest of these that still covers the picture fitted
// into the space it is shown in.
//
// A HEIC or AVIF photo has no reduced decode, but a phone stores a
// thumbnail beside it: that is shown when it covers the fitted picture.
//
// Finding out is cheap and separate from decoding, so the full decode can be
// started on another thread before the reduced one runs on this.
struct PreviewPlan
{
    enum class Source {
        ReducedJpeg,  // libjpeg's DCT scaling
        HeifThumbnail // the thumbnail stored with a HEIF photo
    };
    QString path;
    QSize pictureSize; // the full picture as loadPicture() gives it, turned upright
    // What libjpeg is asked for, as the file stores it; the thumbnail's size
    // as shown.
    QSize decodeSize;
    Source source = Source::ReducedJpeg;
    bool isValid() const { return decodeSize.isValid(); }
};

// Below this many pixels a full decode takes a few tens of milliseconds at
// most, less than a preview and a second thread would save.
constexpr qint64 smallestPreviewedPixels = 2'000'000;

// An invalid plan unless the file is a complete JPEG that loadPicture() would
// start decoding (it passes the same checks, size limit and scan cap
// included), of at least smallestPreviewedPixels, that a reduction covers
// when fitted into shownIn; or a HEIF photo of that size whose thumbnail
// covers it.
PreviewPlan planPreview(const QString &path, const QSize &shownIn);

// The reduced picture in Format_RGB32, upright, about pictureSize / 2, 4 or 8
// (a thumbnail: decodeSize); a null image when it cannot be decoded after
// all (the full decode then tells why).
QImage decodePreview(const PreviewPlan &plan);
