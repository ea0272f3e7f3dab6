/*
 * Parses the header segments of a JPEG into a SequentialJpeg layout, accepting only a baseline or
 * extended Huffman frame whose one scan codes every component over the full spectrum.
 * readSequentialJpeg walks the segments jpegSegmentPlaces found, in file order. Each segment goes
 * through a bounded Body reader to readFrame, readTables or readScan, which fill the shared layout
 * and return false on anything outside that kind. The frame must come before the scan, since
 * readScan looks up the frame's components, and the tables it names must already be read.
 */
#include "picture/sequentialjpeg.h"

#include <algorithm>

namespace {

constexpr int frameBaseline = 0xC0, frameExtended = 0xC1, huffmanTables = 0xC4;
constexpr int restartDefinition = 0xDD, scanHeader = 0xDA;

struct FrameComponent
{
    int id;
    int horizontal;
    int vertical;
};

class Body
{
public:
    Body(const QByteArray &file, const JpegSegmentPlace &place)
        : m_data(file.constData() + place.body), m_size(place.bodySize)
    {
    }
    bool has(qsizetype bytes) const { return m_at + bytes <= m_size; }
    // Reads stop at the segment's end: past it byte gives -1, and word gives -1 when either byte
    // is missing, so the parsers detect a short segment through their range checks.
    int byte() { return has(1) ? quint8(m_data[m_at++]) : -1; }
    int word()
    {
        const int high = byte(), low = byte();
        return high < 0 || low < 0 ? -1 : high << 8 | low;
    }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_at = 0;
};

// Each entry is a class and slot byte (high nibble 0 for DC, 1 for AC; low nibble 0 to 3), sixteen
// counts of codes per length, then the symbols; a later table for the same slot replaces the
// earlier one.
bool readTables(Body body, SequentialJpeg &jpeg)
{
    while (body.has(1)) {
        const int kind = body.byte();
        if (kind < 0 || (kind >> 4) > 1 || (kind & 15) > 3 || !body.has(16))
            return false;
        HuffmanTable table;
        for (int length = 1; length <= 16; ++length)
            table.counts[size_t(length)] = std::uint8_t(body.byte());
        const int symbols = table.symbolCount();
        // More than 256 symbols cannot fit, and a segment shorter than its counts promise fails
        // here.
        if (symbols > 256 || !body.has(symbols))
            return false;
        for (int i = 0; i < symbols; ++i)
            table.symbols[size_t(i)] = std::uint8_t(body.byte());
        ((kind >> 4) ? jpeg.acTables : jpeg.dcTables)[size_t(kind & 15)] = table;
    }
    return true;
}

bool readFrame(Body body, SequentialJpeg &jpeg, std::vector<FrameComponent> &components)
{
    const int precision = body.byte();
    jpeg.height = body.word();
    jpeg.width = body.word();
    const int count = body.byte();
    // A height or width cut off reads as -1 and fails this check.
    if (precision != 8 || jpeg.height <= 0 || jpeg.width <= 0 || count < 1 || count > 4)
        return false;
    for (int i = 0; i < count; ++i) {
        const int id = body.byte(), sampling = body.byte();
        body.byte(); // quantisation table: the copied frame header keeps it
        const int h = sampling >> 4, v = sampling & 15;
        if (sampling < 0 || h < 1 || h > 4 || v < 1 || v > 4)
            return false;
        components.push_back({id, h, v});
    }
    return true;
}

bool readScan(Body body, SequentialJpeg &jpeg, const std::vector<FrameComponent> &frame)
{
    const int count = body.byte();
    // Every frame component must be in this one scan, which rules out files that code components
    // in scans of their own.
    if (count != int(frame.size()))
        return false;
    int maxH = 1, maxV = 1;
    for (const FrameComponent &component : frame) {
        maxH = std::max(maxH, component.horizontal);
        maxV = std::max(maxV, component.vertical);
    }
    for (int i = 0; i < count; ++i) {
        const int id = body.byte(), tables = body.byte();
        const auto found = std::find_if(frame.begin(), frame.end(),
                                        [id](const FrameComponent &c) { return c.id == id; });
        if (tables < 0 || found == frame.end() || !jpeg.dcTables[size_t((tables >> 4) & 3)] ||
            !jpeg.acTables[size_t(tables & 3)] || (tables >> 4) > 3 || (tables & 15) > 3)
            return false;
        // A scan of one component codes it block by block, whatever its sampling.
        const bool single = count == 1;
        jpeg.components.push_back({int(found - frame.begin()), single ? 1 : found->horizontal,
                                   single ? 1 : found->vertical, tables >> 4, tables & 15});
    }
    // Example: 4:2:0 YCbCr has Y at 2×2 and both chroma at 1×1, so the MCU is 16×16 pixels and
    // blocksInMcu gives 4 + 1 + 1 = 6.
    jpeg.mcuWidth = count == 1 ? 8 : 8 * maxH;
    jpeg.mcuHeight = count == 1 ? 8 : 8 * maxV;
    const int start = body.byte(), end = body.byte(), approximation = body.byte();
    // Start 0, end 63 and approximation 0 mean one pass over all 64 coefficients, as sequential
    // coding writes them.
    return start == 0 && end == 63 && approximation == 0;
}

} // namespace

int SequentialJpeg::blocksInMcu() const
{
    int blocks = 0;
    for (const Component &component : components)
        blocks += component.across * component.down;
    return blocks;
}

std::optional<SequentialJpeg> readSequentialJpeg(const QByteArray &file)
{
    SequentialJpeg jpeg;
    jpeg.headers = jpegSegmentPlaces(file);
    if (jpeg.headers.empty() || jpeg.headers.back().marker != scanHeader)
        return std::nullopt;
    std::vector<FrameComponent> frame;
    for (const JpegSegmentPlace &place : jpeg.headers) {
        const Body body(file, place);
        bool ok = true;
        if (place.marker == frameBaseline || place.marker == frameExtended)
            ok = frame.empty() && readFrame(body, jpeg, frame);
        else if (place.marker >= 0xC2 && place.marker <= 0xCF && place.marker != huffmanTables &&
                 place.marker != 0xC8 && place.marker != 0xCC)
            ok = false; // progressive, lossless or arithmetic coded
        else if (place.marker == huffmanTables)
            ok = readTables(body, jpeg);
        else if (place.marker == restartDefinition)
            jpeg.restartInterval = Body(body).word();
        else if (place.marker == scanHeader)
            ok = !frame.empty() && readScan(body, jpeg, frame);
        if (!ok || jpeg.restartInterval < 0)
            return std::nullopt;
    }
    // The scan header is the last segment, so the entropy-coded data starts right after it.
    jpeg.dataStart = jpeg.headers.back().start + jpeg.headers.back().size;
    return jpeg;
}
