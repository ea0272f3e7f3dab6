#include "picture/jpegscan.h"

#include <cstring>

namespace {

// Buffered byte reader: walking marker by marker through QIODevice::getChar
// would cost a virtual call per byte of entropy-coded data.
class ByteStream
{
public:
    explicit ByteStream(QIODevice &device) : device_(device) {}

    int next()
    {
        if (pos_ == buffer_.size() && !refill())
            return -1;
        return quint8(buffer_[pos_++]);
    }

    // Moves to the next 0xFF byte, consuming it; false at the end of data.
    bool skipToFF()
    {
        for (;;) {
            const char *start = buffer_.constData() + pos_;
            const void *hit = std::memchr(start, 0xFF, size_t(buffer_.size() - pos_));
            if (hit) {
                pos_ += int(static_cast<const char *>(hit) - start) + 1;
                return true;
            }
            pos_ = int(buffer_.size());
            if (!refill())
                return false;
        }
    }

    bool skip(qint64 count)
    {
        while (count > 0) {
            if (pos_ == buffer_.size() && !refill())
                return false;
            const qint64 step = qMin<qint64>(count, buffer_.size() - pos_);
            pos_ += int(step);
            count -= step;
        }
        return true;
    }

private:
    bool refill()
    {
        buffer_ = device_.read(64 * 1024);
        pos_ = 0;
        return !buffer_.isEmpty();
    }

    QIODevice &device_;
    QByteArray buffer_;
    int pos_ = 0;
};

constexpr int markerSos = 0xDA, markerEoi = 0xD9, markerSoi = 0xD8;

bool isStandalone(int marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7) || marker == markerSoi;
}

// Frame headers (SOF0..SOF15) except DHT, JPG and DAC, which share the range.
bool isFrameHeader(int marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The next marker code. Inside entropy-coded data 0xFF 0x00 is a stuffed
// data byte and 0xFF 0xD0..D7 are restart markers, both part of the scan;
// runs of 0xFF are fill bytes before a marker.
int nextMarker(ByteStream &in)
{
    for (;;) {
        if (!in.skipToFF())
            return -1;
        int code = in.next();
        while (code == 0xFF)
            code = in.next();
        if (code < 0)
            return -1;
        if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
            return code;
    }
}

int read16(ByteStream &in)
{
    const int high = in.next(), low = in.next();
    return (high < 0 || low < 0) ? -1 : (high << 8 | low);
}

// Reads one segment's body; returns false when the data ends inside it.
bool readSegment(ByteStream &in, int marker, JpegLayout &layout)
{
    const int length = read16(in);
    if (length < 2)
        return false;
    if (isFrameHeader(marker) && !layout.frameSize.isValid() && length >= 7) {
        in.next(); // sample precision
        const int height = read16(in), width = read16(in);
        if (height > 0 && width > 0)
            layout.frameSize = QSize(width, height);
        return in.skip(length - 7);
    }
    return in.skip(length - 2);
}

void walk(ByteStream &in, JpegLayout &layout, int maxScans)
{
    if (in.next() != 0xFF || in.next() != markerSoi)
        return;
    for (int marker = nextMarker(in); marker >= 0; marker = nextMarker(in)) {
        if (marker == markerEoi) {
            layout.complete = true;
            return;
        }
        if (isStandalone(marker))
            continue;
        if (!readSegment(in, marker, layout))
            return;
        if (marker == markerSos && ++layout.scans > maxScans) {
            layout.tooManyScans = true;
            return;
        }
    }
}

} // namespace

JpegLayout scanJpeg(QIODevice &device, int maxScans)
{
    const qint64 start = device.pos();
    JpegLayout layout;
    ByteStream in(device);
    walk(in, layout, maxScans);
    device.seek(start);
    return layout;
}
