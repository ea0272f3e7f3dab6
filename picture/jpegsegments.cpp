/*
 * Walks an in-memory JPEG's marker segments by their length fields, from the start marker up to
 * the first scan header. Picking out the metadata segments and the first frame header both build
 * on that walk. New segments are encoded with their length and spliced in right after the start
 * marker, or after a leading JFIF segment.
 */
#include "picture/jpegsegments.h"

namespace {

// The length field is 16 bits and counts its own two bytes, so a body holds at most 65533.
constexpr int largestBody = 0xFFFF - 2;

// Gives -1 past the end, so a read beyond the data ends a walk instead of overrunning.
int byteAt(const QByteArray &file, qsizetype at)
{
    return at < file.size() ? quint8(file[at]) : -1;
}

int lengthAt(const QByteArray &file, qsizetype at)
{
    const int high = byteAt(file, at), low = byteAt(file, at + 1);
    return high < 0 || low < 0 ? -1 : high << 8 | low;
}

bool isMetadataMarker(int marker)
{
    return (marker >= 0xE0 && marker <= 0xEF) || marker == jpegCommentMarker;
}

bool startsAsJpeg(const QByteArray &file)
{
    return byteAt(file, 0) == 0xFF && byteAt(file, 1) == 0xD8;
}

// Where the segments go: after a JFIF segment right behind the start marker.
qsizetype insertionPoint(const QByteArray &file)
{
    // Falls back to offset 2, right after the start marker, unless an APP0 segment with the JFIF
    // identifier opens the file and fits in it; a JFIF length of 16 gives offset 20.
    if (byteAt(file, 2) != 0xFF || byteAt(file, 3) != jpegApp0Marker)
        return 2;
    const int length = lengthAt(file, 4);
    if (length < 2 || file.mid(6, 5) != QByteArray("JFIF\0", 5) || 4 + length > file.size())
        return 2;
    return 4 + length;
}

bool isFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::vector<JpegSegmentPlace> jpegSegmentPlaces(const QByteArray &file)
{
    std::vector<JpegSegmentPlace> places;
    if (!startsAsJpeg(file))
        return places;
    qsizetype at = 2;
    for (;;) {
        while (byteAt(file, at) == 0xFF && byteAt(file, at + 1) == 0xFF)
            ++at; // fill bytes
        if (byteAt(file, at) != 0xFF)
            return places;
        const int marker = byteAt(file, at + 1);
        if (marker < 0 || marker == 0xD9)
            return places;
        // 0xD8 here is a second start marker; like restarts and 0x01 it has no length to skip.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2; // a lone marker, without a length
            continue;
        }
        const int length = lengthAt(file, at + 2);
        if (length < 2 || at + 2 + length > file.size())
            return places;
        // For a segment at 20 with length 16: size 18, body at 24, bodySize 14.
        places.push_back({marker, at, 2 + qsizetype(length), at + 4, qsizetype(length - 2)});
        if (marker == 0xDA) // the entropy-coded data follows
            return places;
        at += 2 + length;
    }
}

std::vector<JpegSegment> jpegSegments(const QByteArray &file)
{
    std::vector<JpegSegment> found;
    for (const JpegSegmentPlace &place : jpegSegmentPlaces(file))
        if (isMetadataMarker(place.marker))
            found.push_back({place.marker, file.mid(place.body, place.bodySize)});
    return found;
}

JpegFrame jpegFrame(const QByteArray &file)
{
    for (const JpegSegmentPlace &place : jpegSegmentPlaces(file))
        if (isFrameHeader(place.marker))
            return {place.marker, place.bodySize > 0 ? byteAt(file, place.body) : 0};
    return {};
}

QByteArray encodedJpegSegment(const JpegSegment &segment)
{
    const QByteArray body = segment.body.left(largestBody);
    const int length = int(body.size()) + 2;
    QByteArray encoded;
    encoded.reserve(body.size() + 4);
    // A 10-byte body gives length 12, written high byte first as 0x00 0x0C.
    encoded.append(char(0xFF)).append(char(segment.marker));
    encoded.append(char(length >> 8)).append(char(length & 0xFF));
    return encoded + body;
}

QByteArray withJpegSegments(const QByteArray &file, const std::vector<JpegSegment> &segments)
{
    if (segments.empty() || !startsAsJpeg(file))
        return file;
    QByteArray inserted;
    for (const JpegSegment &segment : segments)
        inserted += encodedJpegSegment(segment);
    QByteArray result = file;
    // Existing segments stay; the new ones go in, in the given order, ahead of everything after
    // the insertion point.
    return result.insert(insertionPoint(file), inserted);
}
