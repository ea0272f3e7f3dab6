/*
 * Chooses which of a JPEG's segments go into a picture written from it, under one MetadataKept
 * rule. segmentsForReencodedPhoto rebuilds EXIF, XMP and comment segments for new pixels and drops
 * the rest. segmentsForKeptPhoto runs keptSegment on each segment, which keeps every segment but
 * filters it by kind or strips GPS. Both share the marker-and-prefix tests and withoutGps, which
 * edits only EXIF or XMP bodies.
 */
#include "picture/photometadata.h"

#include "picture/exifedit.h"
#include "picture/xmpedit.h"

namespace {

bool isIccProfile(const JpegSegment &segment)
{
    // The length is given so the prefix includes the terminating zero byte; a plain literal would
    // stop before it.
    return segment.marker == jpegApp2Marker &&
           segment.body.startsWith(QByteArray("ICC_PROFILE\0", 12));
}

bool isJfif(const JpegSegment &segment)
{
    return segment.marker == jpegApp0Marker && segment.body.startsWith(QByteArray("JFIF\0", 5));
}

bool isAdobeColour(const JpegSegment &segment)
{
    return segment.marker == jpegApp14Marker && segment.body.startsWith("Adobe");
}

bool isExif(const JpegSegment &segment)
{
    return segment.marker == jpegApp1Marker && isExifBlock(segment.body);
}

bool isXmp(const JpegSegment &segment)
{
    return segment.marker == jpegApp1Marker && isXmpPacket(segment.body);
}

JpegSegment withoutGps(JpegSegment segment)
{
    if (isExif(segment))
        segment.body = editedExif(segment.body, {false, false, true});
    else if (isXmp(segment))
        segment.body = xmpWithoutGps(segment.body);
    return segment;
}

} // namespace

std::vector<JpegSegment> segmentsForReencodedPhoto(const std::vector<JpegSegment> &source,
                                                   MetadataKept kept)
{
    std::vector<JpegSegment> carried;
    if (kept == MetadataKept::ColourOnly)
        return carried;
    const bool dropGps = kept == MetadataKept::AllButGps;
    bool exifTaken = false; // a second EXIF block is not EXIF to any reader
    // A second EXIF segment fails the first test, is neither XMP nor a comment, and is dropped; so
    // is every other APP segment, the ICC profile included.
    for (JpegSegment segment : source) {
        if (isExif(segment) && !exifTaken) {
            exifTaken = true;
            segment.body = editedExif(segment.body, {true, true, dropGps});
        } else if (isXmp(segment)) {
            segment.body = uprightXmp(segment.body);
        } else if (segment.marker != jpegCommentMarker) {
            continue;
        }
        // Under AllButGps, XMP loses its GPS here, after being set upright; comments pass through
        // withoutGps unchanged.
        carried.push_back(dropGps ? withoutGps(std::move(segment)) : std::move(segment));
    }
    return carried;
}

std::optional<JpegSegment> keptSegment(const JpegSegment &segment, MetadataKept kept)
{
    if (kept == MetadataKept::ColourOnly &&
        !(isJfif(segment) || isIccProfile(segment) || isAdobeColour(segment)))
        return std::nullopt;
    return kept == MetadataKept::AllButGps ? withoutGps(segment) : segment;
}

std::vector<JpegSegment> segmentsForKeptPhoto(const std::vector<JpegSegment> &source,
                                              MetadataKept kept)
{
    std::vector<JpegSegment> carried;
    for (const JpegSegment &segment : source)
        if (std::optional<JpegSegment> written = keptSegment(segment, kept))
            carried.push_back(std::move(*written));
    return carried;
}
