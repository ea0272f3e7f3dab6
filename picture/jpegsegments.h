#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <vector>

// A JPEG file's APPn and COM segments, the ones that hold what a photo says
// about itself (EXIF, XMP, colour profile, comments) rather than its pixels.
struct JpegSegment
{
    int marker = 0;  // 0xE0..0xEF for APP0..APP15, 0xFE for a comment
    QByteArray body; // what follows the two length bytes

    bool operator==(const JpegSegment &other) const
    {
        return marker == other.marker && body == other.body;
    }
};

constexpr int jpegCommentMarker = 0xFE;
constexpr int jpegApp0Marker = 0xE0;
constexpr int jpegApp1Marker = 0xE1;
constexpr int jpegApp2Marker = 0xE2;
constexpr int jpegApp14Marker = 0xEE;

// Where a segment stands in a file: its marker's first byte, the whole
// segment's size, and its body after the length.
struct JpegSegmentPlace
{
    int marker = 0;
    qsizetype start = 0;
    qsizetype size = 0;
    qsizetype body = 0;
    qsizetype bodySize = 0;
};

// Every segment with a length after the start marker, up to and including
// the first scan's header. Stops quietly where the data ends or a length
// runs past it.
std::vector<JpegSegmentPlace> jpegSegmentPlaces(const QByteArray &file);

// The APPn and COM segments before the first scan, in file order. Stops
// quietly where the data ends or a length runs past it.
std::vector<JpegSegment> jpegSegments(const QByteArray &file);

// What the first frame header says: its marker (0xC0 baseline, 0xC2
// progressive, 0xC3 lossless, 0xC9 arithmetic coding, ...) and the bits per
// sample. Both 0 when no frame header comes before the first scan.
struct JpegFrame
{
    int marker = 0;
    int precision = 0;
};
JpegFrame jpegFrame(const QByteArray &file);

// The file with these segments put in after its start marker and the JFIF
// segment that opens a file written by Qt (which must stay first); the file
// unchanged when it does not start as a JPEG or nothing is to be put in.
QByteArray withJpegSegments(const QByteArray &file, const std::vector<JpegSegment> &segments);

// The segment as it stands in a file: marker, length, body. A body longer
// than a segment can hold is cut to fit.
QByteArray encodedJpegSegment(const JpegSegment &segment);
