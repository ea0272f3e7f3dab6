#include "picture/jpegsegments.h"

namespace {

constexpr int largestBody = 0xFFFF - 2;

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
    if (byteAt(file, 2) != 0xFF || byteAt(file, 3) != jpegApp0Marker)
        return 2;
    const int length = lengthAt(file, 4);
    if (length < 2 || file.mid(6, 5) != QByteArray("JFIF\0", 5) || 4 + length > file.size())
        return 2;
    return 4 + length;
}

} // namespace

namespace {

// Calls visit(marker, body start, body length) for each segment with a
// length, up to the first scan, until visit returns false.
template <typename Visit> void walkSegments(const QByteArray &file, Visit visit)
{
    if (!startsAsJpeg(file))
        return;
    qsizetype at = 2;
    for (;;) {
        while (byteAt(file, at) == 0xFF && byteAt(file, at + 1) == 0xFF)
            ++at; // fill bytes
        if (byteAt(file, at) != 0xFF)
            return;
        const int marker = byteAt(file, at + 1);
        // The first scan starts the entropy-coded data; a lone marker has no length.
        if (marker < 0 || marker == 0xDA || marker == 0xD9)
            return;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        const int length = lengthAt(file, at + 2);
        if (length < 2 || at + 2 + length > file.size())
            return;
        if (!visit(marker, at + 4, qsizetype(length - 2)))
            return;
        at += 2 + length;
    }
}

bool isFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

} // namespace

std::vector<JpegSegment> jpegSegments(const QByteArray &file)
{
    std::vector<JpegSegment> found;
    walkSegments(file, [&](int marker, qsizetype body, qsizetype length) {
        if (isMetadataMarker(marker))
            found.push_back({marker, file.mid(body, length)});
        return true;
    });
    return found;
}

JpegFrame jpegFrame(const QByteArray &file)
{
    JpegFrame frame;
    walkSegments(file, [&](int marker, qsizetype body, qsizetype length) {
        if (!isFrameHeader(marker))
            return true;
        frame.marker = marker;
        frame.precision = length > 0 ? byteAt(file, body) : 0;
        return false;
    });
    return frame;
}

QByteArray encodedJpegSegment(const JpegSegment &segment)
{
    const QByteArray body = segment.body.left(largestBody);
    const int length = int(body.size()) + 2;
    QByteArray encoded;
    encoded.reserve(body.size() + 4);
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
    return result.insert(insertionPoint(file), inserted);
}
