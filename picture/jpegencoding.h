#pragma once

#include "picture/jpegsegments.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// How a picture is written as a JPEG by encoding its pixels.
struct JpegSettings
{
    static constexpr int defaultQuality = 95;
    // Below this the file is not worth having: --max-bytes gives up there.
    static constexpr int lowestSearchedQuality = 10;

    int quality = defaultQuality; // 1..100
    // 0: none. Otherwise the highest quality up to `quality` whose whole
    // file, segments included, takes at most this many bytes.
    qint64 maxBytes = 0;
    // Put in after the JFIF segment: the EXIF, XMP and comments carried over.
    std::vector<JpegSegment> segments;
    // Whether the picture's texts (read from a PNG, say) are written as
    // comments, as Qt's writer does; off when the comments come as segments.
    bool writeImageTexts = true;
};

struct EncodedJpeg
{
    QByteArray bytes; // empty on failure
    QString error;    // why, in the user's language
    int quality = 0;  // the quality written with
};

// The picture as a JPEG file in memory, at the settings' quality or, with a
// byte limit, at the highest one whose file fits.
EncodedJpeg encodeJpeg(const QImage &image, const JpegSettings &settings);
