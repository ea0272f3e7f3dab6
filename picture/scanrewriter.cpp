#include "picture/scanrewriter.h"

#include "picture/jpegscan.h"
#include "picture/ownhuffmantables.h"

#include <QBuffer>
#include <QtAlgorithms>

#include <array>
#include <cstdlib>
#include <new>

namespace {

constexpr int startOfImage = 0xD8, endOfImage = 0xD9, firstRestart = 0xD0;
constexpr int huffmanTablesMarker = 0xC4;

// The order a block's coefficients are coded in.
constexpr int zigzag[DCTSIZE2] = {0,  1,  8,  16, 9,  2,  3,  10, 17, 24, 32, 25, 18, 11, 4,  5,
                                  12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6,  7,  14, 21, 28,
                                  35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51,
                                  58, 59, 52, 45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63};

int bitsOf(int value)
{
    return 32 - qCountLeadingZeroBits(quint32(std::abs(value)));
}

std::uint32_t stored(int value, int size)
{
    return std::uint32_t(value < 0 ? value - 1 : value) & ((1u << size) - 1);
}

// One component of the scan: its codes in and out, and the DC values the
// photo's data and the new data predict from.
struct ComponentCoder
{
    HuffmanDecoder dcIn, acIn;
    HuffmanEncoder dcOut, acOut;
    const DcTranslation *dcTranslation = nullptr;
    const AcTranslation *acTranslation = nullptr;
    int across = 1, down = 1, frameIndex = 0;
    int readPrediction = 0;
    int writtenPrediction = 0;
};

// The coding of single blocks, on a reader's and a writer's state held in
// the caller's locals so they stay in registers: a byte stored through a
// pointer could be any object's, which would have them reloaded after
// every byte. The reader is topped up only where the next lookup could run
// short of bits.

// A DC difference and every AC symbol with its bits go across unchanged but
// for their codes; a DC value the new data predicts differently gets a new
// difference.
inline bool transcodeDc(BitReader &in, BitWriter &out, ComponentCoder &coder)
{
    if (in.count < 27)
        refill(in);
    // Mostly both predict from the same value, and the difference stays.
    if (coder.readPrediction == coder.writtenPrediction) {
        const DcTranslation::Step &step =
            coder.dcTranslation->step(peekBits(in, DcTranslation::lookupBits));
        if (step.readLength) {
            skipBits(in, step.readLength);
            putBits(out, step.written, step.writtenLength);
            coder.readPrediction += step.difference;
            coder.writtenPrediction = coder.readPrediction;
            return true;
        }
    }
    const int dcSize = takeSymbol(in, coder.dcIn);
    if (dcSize < 0 || dcSize > 11)
        return false;
    const int value = coder.readPrediction + (dcSize ? extend(takeBits(in, dcSize), dcSize) : 0);
    coder.readPrediction = value;
    const int difference = value - coder.writtenPrediction;
    coder.writtenPrediction = value;
    const int size = bitsOf(difference);
    if (size > 11)
        return false;
    putBits(out, coder.dcOut.code(size) << size | stored(difference, size),
            coder.dcOut.length(size) + size);
    return true;
}

inline bool transcodeBlock(BitReader &in, BitWriter &out, ComponentCoder &coder)
{
    if (!transcodeDc(in, out, coder))
        return false;
    const AcTranslation &translation = *coder.acTranslation;
    for (int k = 1; k < DCTSIZE2;) {
        if (in.count < AcTranslation::lookupBits)
            refill(in);
        // Most symbols: short codes with few value bits, up to three in a lookup.
        const AcTranslation::Step &step = translation.step(peekBits(in, AcTranslation::lookupBits));
        if (step.readLength && k + step.beforeLast < DCTSIZE2) {
            skipBits(in, step.readLength);
            putBits(out, step.written, step.writtenLength);
            k += step.advance;
            continue;
        }
        refill(in);
        const int symbol = takeSymbol(in, coder.acIn);
        if (symbol <= 0) { // end of block, or no code matched
            if (symbol == 0)
                putBits(out, coder.acOut.code(0), coder.acOut.length(0));
            return symbol == 0;
        }
        // A value of more than 10 bits is beyond an 8-bit photo, and the
        // new tables have no code for it.
        if (!coder.acOut.has(symbol))
            return false;
        // A value's bits follow its symbol's code unchanged; a run of
        // sixteen zeros (0xF0) has none.
        const int bits = symbol & 15;
        const std::uint32_t code = coder.acOut.code(symbol) << bits;
        putBits(out, code | takeBits(in, bits), coder.acOut.length(symbol) + bits);
        k += (symbol >> 4) + 1;
    }
    return true;
}

inline bool decodeBlock(BitReader &in, ComponentCoder &coder, JBLOCK &block)
{
    std::fill(std::begin(block), std::end(block), JCOEF(0));
    refill(in);
    const int dcSize = takeSymbol(in, coder.dcIn);
    if (dcSize < 0 || dcSize > 11)
        return false;
    coder.readPrediction += dcSize ? extend(takeBits(in, dcSize), dcSize) : 0;
    block[0] = JCOEF(coder.readPrediction);
    for (int k = 1; k < DCTSIZE2;) {
        if (in.count < 31)
            refill(in);
        const int symbol = takeSymbol(in, coder.acIn);
        if (symbol < 0)
            return false;
        const int run = symbol >> 4, bits = symbol & 15;
        if (bits) {
            k += run;
            if (k >= DCTSIZE2)
                return false;
            block[zigzag[k++]] = JCOEF(extend(takeBits(in, bits), bits));
        } else if (run == 15) {
            k += 16;
        } else {
            break;
        }
    }
    return true;
}

// Reads past a block, keeping only its DC value for the prediction.
inline bool skipBlock(BitReader &in, ComponentCoder &coder)
{
    if (in.count < 27)
        refill(in);
    const int dcSize = takeSymbol(in, coder.dcIn);
    if (dcSize < 0 || dcSize > 11)
        return false;
    coder.readPrediction += dcSize ? extend(takeBits(in, dcSize), dcSize) : 0;
    const AcTranslation &translation = *coder.acTranslation;
    for (int k = 1; k < DCTSIZE2;) {
        if (in.count < AcTranslation::lookupBits)
            refill(in);
        const AcTranslation::Step &step = translation.step(peekBits(in, AcTranslation::lookupBits));
        if (step.readLength && k + step.beforeLast < DCTSIZE2) {
            skipBits(in, step.readLength);
            k += step.advance;
            continue;
        }
        refill(in);
        const int symbol = takeSymbol(in, coder.acIn);
        if (symbol <= 0)
            return symbol == 0;
        skipBits(in, symbol & 15);
        k += (symbol >> 4) + 1;
    }
    return true;
}

// Only the block's nonzero coefficients are visited, found from a mask of
// them in coding order.
inline bool encodeBlock(BitWriter &out, ComponentCoder &coder, const JBLOCK &block)
{
    const int difference = block[0] - coder.writtenPrediction;
    coder.writtenPrediction = block[0];
    const int dcSize = bitsOf(difference);
    if (dcSize > 11)
        return false;
    putBits(out, coder.dcOut.code(dcSize) << dcSize | stored(difference, dcSize),
            coder.dcOut.length(dcSize) + dcSize);
    std::uint64_t nonzero = 0;
    for (int k = 1; k < DCTSIZE2; ++k)
        nonzero |= std::uint64_t(block[zigzag[k]] != 0) << k;
    int last = 0;
    for (; nonzero; nonzero &= nonzero - 1) {
        const int k = int(qCountTrailingZeroBits(nonzero));
        int run = k - last - 1;
        last = k;
        for (; run > 15; run -= 16)
            putBits(out, coder.acOut.code(0xF0), coder.acOut.length(0xF0));
        const int value = block[zigzag[k]];
        const int size = bitsOf(value);
        if (size > 10)
            return false;
        const int symbol = run << 4 | size;
        putBits(out, coder.acOut.code(symbol) << size | stored(value, size),
                coder.acOut.length(symbol) + size);
    }
    if (last < DCTSIZE2 - 1)
        putBits(out, coder.acOut.code(0x00), coder.acOut.length(0x00));
    return true;
}

// The most a block can take, read or written: 64 symbols of up to 16 bits
// of code and 15 of value.
constexpr qsizetype mostBlockBytes = DCTSIZE2 * 31 / 8 + 1;

// One pass over the scan: the photo's data read as plain bits (see
// PlainScanData), the new data written as plain bits and stuffed into the
// file at each marker.
class ScanCoder
{
public:
    ScanCoder(const SequentialJpeg &layout, QByteArray &out) : m_layout(layout), m_file(out) {}

    bool setUp(const QByteArray &file, const std::array<std::optional<HuffmanTable>, 4> &dcOut,
               const std::array<std::optional<HuffmanTable>, 4> &acOut);

    // Steps of the one pass, MCU by MCU in the scan's order.
    bool transcode(int mcu);
    bool decode(int mcu, JBLOCK *blocks);
    bool skip(int mcu);
    bool encode(int mcu, const JBLOCK *blocks);
    bool finish();

    // Where the reading stands, to read a stretch of MCUs a second time.
    struct ReadPlace
    {
        BitReader in;
        size_t run = 0;
        std::vector<int> predictions;
    };
    ReadPlace readPlace() const;
    void readFrom(const ReadPlace &place);

private:
    bool readRestart(int mcu);
    void writeRestart(int mcu);
    bool restartsAt(int mcu) const
    {
        return m_layout.restartInterval > 0 && mcu > 0 && mcu % m_layout.restartInterval == 0;
    }
    int restartMarker(int mcu) const
    {
        return firstRestart + (mcu / m_layout.restartInterval - 1) % 8;
    }
    // Whether the reader went past its run's data, and whether only the
    // last byte's padding is left of it.
    qsizetype runBitsLeft() const
    {
        return qsizetype(m_data.runs()[m_run].end) * 8 - m_in.taken(m_data.data());
    }
    bool overran() const { return runBitsLeft() < 0; }
    bool atRunEnd() const { return runBitsLeft() >= 0 && runBitsLeft() < 8; }
    void makeRoom();
    void flush();

    const SequentialJpeg &m_layout;
    QByteArray &m_file;
    PlainScanData m_data;
    size_t m_run = 0;
    BitReader m_in;
    UnclearedBytes m_written; // plain bits since the last marker
    BitWriter m_out;
    qsizetype m_mcuBytes = 0;
    std::vector<ComponentCoder> m_coders;
    std::array<DcTranslation, 4> m_dcTranslations; // by table
    std::array<AcTranslation, 4> m_acTranslations;
};

bool ScanCoder::setUp(const QByteArray &file,
                      const std::array<std::optional<HuffmanTable>, 4> &dcOut,
                      const std::array<std::optional<HuffmanTable>, 4> &acOut)
{
    m_mcuBytes = qsizetype(m_layout.blocksInMcu()) * mostBlockBytes;
    if (!m_data.read(file, m_layout.dataStart, m_layout.restartInterval > 0, m_mcuBytes))
        return false;
    m_in = BitReader::from(m_data.data());
    m_written.resize(size_t(std::max(m_data.runs().front().end, qsizetype(0)) + m_mcuBytes + 64));
    m_out = BitWriter{m_written.data(), 0, 0};
    std::array<bool, 4> dcTranslated{}, acTranslated{};
    for (const SequentialJpeg::Component &component : m_layout.components) {
        ComponentCoder coder;
        const size_t dc = size_t(component.dcTable), ac = size_t(component.acTable);
        if (!coder.dcIn.build(*m_layout.dcTables[dc]) || !coder.acIn.build(*m_layout.acTables[ac]))
            return false;
        coder.dcOut.build(*dcOut[dc]);
        coder.acOut.build(*acOut[ac]);
        // Components often share tables.
        if (!dcTranslated[dc])
            m_dcTranslations[dc].build(coder.dcIn, coder.dcOut);
        if (!acTranslated[ac])
            m_acTranslations[ac].build(coder.acIn, coder.acOut);
        dcTranslated[dc] = acTranslated[ac] = true;
        coder.dcTranslation = &m_dcTranslations[dc];
        coder.acTranslation = &m_acTranslations[ac];
        coder.across = component.across;
        coder.down = component.down;
        coder.frameIndex = component.frameIndex;
        m_coders.push_back(coder);
    }
    return true;
}

// The data between restart markers is coded on its own: each starts on a
// byte, with the DC predictions back at zero.
bool ScanCoder::readRestart(int mcu)
{
    if (!restartsAt(mcu))
        return true;
    if (!atRunEnd() || m_data.runs()[m_run].marker != restartMarker(mcu) ||
        m_run + 1 >= m_data.runs().size())
        return false;
    ++m_run;
    m_in = BitReader::from(m_data.data() + m_data.runs()[m_run].start);
    for (ComponentCoder &coder : m_coders)
        coder.readPrediction = 0;
    return true;
}

// The bits written since the last marker go into the file, whole bytes.
void ScanCoder::flush()
{
    padToByte(m_out);
    stuffJpegData(m_written.data(), m_out.at - m_written.data(), m_file);
    m_out = BitWriter{m_written.data(), 0, 0};
}

void ScanCoder::writeRestart(int mcu)
{
    if (!restartsAt(mcu))
        return;
    flush();
    m_file.append(char(0xFF)).append(char(restartMarker(mcu)));
    for (ComponentCoder &coder : m_coders)
        coder.writtenPrediction = 0;
}

// Room for an MCU's bits, and the eight bytes putBits stores at once; a
// copy of m_out taken before is stale.
void ScanCoder::makeRoom()
{
    const qsizetype used = m_out.at - m_written.data();
    const qsizetype wanted = used + m_mcuBytes + 8;
    if (qsizetype(m_written.size()) >= wanted)
        return;
    m_written.resize(size_t(std::max(wanted, qsizetype(m_written.size()) * 3 / 2)));
    m_out.at = m_written.data() + used;
}

bool ScanCoder::transcode(int mcu)
{
    if (!readRestart(mcu))
        return false;
    writeRestart(mcu);
    makeRoom();
    BitReader in = m_in;
    BitWriter out = m_out;
    bool ok = true;
    for (ComponentCoder &coder : m_coders)
        for (int block = 0; ok && block < coder.across * coder.down; ++block)
            ok = transcodeBlock(in, out, coder);
    m_in = in;
    m_out = out;
    return ok && !overran();
}

bool ScanCoder::decode(int mcu, JBLOCK *blocks)
{
    if (!readRestart(mcu))
        return false;
    BitReader in = m_in;
    bool ok = true;
    for (ComponentCoder &coder : m_coders)
        for (int block = 0; ok && block < coder.across * coder.down; ++block)
            ok = decodeBlock(in, coder, *blocks++);
    m_in = in;
    return ok && !overran();
}

bool ScanCoder::skip(int mcu)
{
    if (!readRestart(mcu))
        return false;
    BitReader in = m_in;
    bool ok = true;
    for (ComponentCoder &coder : m_coders)
        for (int block = 0; ok && block < coder.across * coder.down; ++block)
            ok = skipBlock(in, coder);
    m_in = in;
    return ok && !overran();
}

ScanCoder::ReadPlace ScanCoder::readPlace() const
{
    ReadPlace place{m_in, m_run, {}};
    for (const ComponentCoder &coder : m_coders)
        place.predictions.push_back(coder.readPrediction);
    return place;
}

void ScanCoder::readFrom(const ReadPlace &place)
{
    m_in = place.in;
    m_run = place.run;
    for (size_t c = 0; c < m_coders.size(); ++c)
        m_coders[c].readPrediction = place.predictions[c];
}

bool ScanCoder::encode(int mcu, const JBLOCK *blocks)
{
    writeRestart(mcu);
    makeRoom();
    BitWriter out = m_out;
    bool ok = true;
    for (ComponentCoder &coder : m_coders)
        for (int block = 0; ok && block < coder.across * coder.down; ++block)
            ok = encodeBlock(out, coder, *blocks++);
    m_out = out;
    return ok;
}

// The scan must end the file: another scan would make it progressive-like
// or components coded apart, which this pass does not write.
bool ScanCoder::finish()
{
    if (!atRunEnd() || m_run + 1 != m_data.runs().size() ||
        m_data.runs()[m_run].marker != endOfImage)
        return false;
    flush();
    m_file.append(char(0xFF)).append(char(endOfImage));
    return true;
}

// Where an MCU's blocks go in an area's arrays, one component after another.
class AreaPlaces
{
public:
    AreaPlaces(const SequentialJpeg &layout, const QRect &area)
        : m_layout(layout), m_left(area.left() / layout.mcuWidth),
          m_top(area.top() / layout.mcuHeight), m_right(area.right() / layout.mcuWidth),
          m_bottom(area.bottom() / layout.mcuHeight)
    {
    }
    bool holds(int mcu) const
    {
        const int x = mcu % m_layout.mcusAcross(), y = mcu / m_layout.mcusAcross();
        return x >= m_left && x <= m_right && y >= m_top && y <= m_bottom;
    }
    int first() const { return m_top * m_layout.mcusAcross() + m_left; }
    int last() const { return m_bottom * m_layout.mcusAcross() + m_right; }
    // Copies an MCU's blocks (in scan order) into the area, or out of it.
    template <typename Copy> void each(int mcu, AreaBlocks &area, Copy copy) const
    {
        const int x = mcu % m_layout.mcusAcross() - m_left, y = mcu / m_layout.mcusAcross() - m_top;
        int index = 0;
        for (const SequentialJpeg::Component &component : m_layout.components) {
            AreaBlocks::Component &blocks = area.components[size_t(component.frameIndex)];
            for (int down = 0; down < component.down; ++down)
                for (int across = 0; across < component.across; ++across, ++index) {
                    const int column = x * component.across + across;
                    const int row = y * component.down + down;
                    copy(blocks.blocks()[row * blocks.across + column], index);
                }
        }
    }

private:
    const SequentialJpeg &m_layout;
    int m_left, m_top, m_right, m_bottom;
};

AreaBlocks areaFor(const SequentialJpeg &layout, QSize size,
                   const std::function<QSize(int, QSize)> &areaBlocks)
{
    AreaBlocks area;
    area.components.resize(layout.components.size());
    for (size_t c = 0; c < area.components.size(); ++c) {
        const QSize blocks = areaBlocks(int(c), size);
        area.components[c] = {
            std::vector<JCOEF>(size_t(blocks.width()) * size_t(blocks.height()) * DCTSIZE2),
            blocks.width(), blocks.height()};
    }
    return area;
}

QByteArray huffmanSegment(const std::array<std::optional<HuffmanTable>, 4> &dc,
                          const std::array<std::optional<HuffmanTable>, 4> &ac)
{
    QByteArray body;
    for (int kind = 0; kind < 2; ++kind) {
        const auto &tables = kind ? ac : dc;
        for (int id = 0; id < 4; ++id) {
            if (!tables[size_t(id)])
                continue;
            const HuffmanTable &table = *tables[size_t(id)];
            body.append(char(kind << 4 | id));
            body.append(reinterpret_cast<const char *>(table.counts.data()) + 1, 16);
            body.append(reinterpret_cast<const char *>(table.symbols.data()), table.symbolCount());
        }
    }
    return encodedJpegSegment({huffmanTablesMarker, body});
}

// Everything before the entropy-coded data: each segment chosen, the new
// tables (when there are new ones) where the photo's first stood, the
// scan's header last.
QByteArray headers(const QByteArray &file, const SequentialJpeg &layout,
                   const SegmentChoice &segments, const QByteArray &tables)
{
    QByteArray out;
    out.append(char(0xFF)).append(char(startOfImage));
    bool tablesWritten = false;
    for (const JpegSegmentPlace &place : layout.headers) {
        if (place.marker == huffmanTablesMarker && !tables.isEmpty()) {
            if (!tablesWritten)
                out += tables;
            tablesWritten = true;
        } else if ((place.marker >= 0xE0 && place.marker <= 0xEF) ||
                   place.marker == jpegCommentMarker) {
            if (const auto kept = segments({place.marker, file.mid(place.body, place.bodySize)}))
                out += encodedJpegSegment(*kept);
        } else {
            out.append(file.constData() + place.start, place.size);
        }
    }
    return out;
}

bool codeScan(ScanCoder &coder, const SequentialJpeg &layout, ScanPatch &patch,
              const std::function<QSize(int, QSize)> &areaBlocks)
{
    const int total = layout.mcusAcross() * layout.mcusDown();
    const AreaPlaces area(layout, patch.area), around(layout, patch.around);
    AreaBlocks aroundBlocks = areaFor(layout, patch.around.size(), areaBlocks);
    AreaBlocks patched = areaFor(layout, patch.area.size(), areaBlocks);
    std::vector<JCOEF> mcuCoefficients(size_t(layout.blocksInMcu()) * DCTSIZE2);
    JBLOCK *mcu = reinterpret_cast<JBLOCK *>(mcuCoefficients.data());
    const auto keepAround = [&](int index) {
        around.each(index, aroundBlocks, [&](JBLOCK &to, int i) {
            std::copy(std::begin(mcu[i]), std::end(mcu[i]), to);
        });
    };
    // Before the caption's first MCU: across, keeping what the margin needs.
    for (int index = 0; index < area.first(); ++index) {
        if (!around.holds(index)) {
            if (!coder.transcode(index))
                return false;
            continue;
        }
        if (!coder.decode(index, mcu) || !coder.encode(index, mcu))
            return false;
        keepAround(index);
    }
    // From there to the margin's last MCU the blocks the caption needs are
    // read ahead; the others are only read past, to be coded again after the
    // patch is made, when the data is read a second time from here.
    const ScanCoder::ReadPlace start = coder.readPlace();
    for (int index = area.first(); index <= around.last(); ++index) {
        if (!around.holds(index)) {
            if (!coder.skip(index))
                return false;
            continue;
        }
        if (!coder.decode(index, mcu))
            return false;
        keepAround(index);
    }
    if (!patch.make(aroundBlocks, patched))
        return false;
    coder.readFrom(start);
    for (int index = area.first(); index <= around.last(); ++index) {
        if (!area.holds(index)) {
            if (!coder.transcode(index))
                return false;
            continue;
        }
        area.each(index, patched, [&](JBLOCK &from, int i) {
            std::copy(std::begin(from), std::end(from), mcu[i]);
        });
        if (!coder.skip(index) || !coder.encode(index, mcu))
            return false;
    }
    for (int index = around.last() + 1; index < total; ++index)
        if (!coder.transcode(index))
            return false;
    return coder.finish();
}

} // namespace

QByteArray copySequentialJpeg(const QByteArray &file, const SequentialJpeg &layout,
                              const SegmentChoice &segments)
{
    QByteArray shared = file;
    QBuffer device(&shared);
    device.open(QIODevice::ReadOnly);
    if (!scanJpeg(device).complete)
        return {};
    try {
        return headers(file, layout, segments, {}) + file.mid(layout.dataStart);
    } catch (const std::bad_alloc &) {
        return {};
    }
}

QByteArray rewriteSequentialJpeg(const QByteArray &file, const SequentialJpeg &layout,
                                 const SegmentChoice &segments, ScanPatch &patch,
                                 const std::function<QSize(int, QSize)> &areaBlocks)
{
    std::array<std::optional<HuffmanTable>, 4> dc, ac;
    for (size_t id = 0; id < 4; ++id) {
        if (layout.dcTables[id])
            dc[id] = completedTable(*layout.dcTables[id], true);
        if (layout.acTables[id])
            ac[id] = completedTable(*layout.acTables[id], false);
    }
    try {
        QByteArray out = headers(file, layout, segments, huffmanSegment(dc, ac));
        out.reserve(file.size() + file.size() / 16 + 65536);
        ScanCoder coder(layout, out);
        if (!coder.setUp(file, dc, ac) || !codeScan(coder, layout, patch, areaBlocks))
            return {};
        return out;
    } catch (const std::bad_alloc &) {
        return {}; // the caller encodes the picture again, which needs less
    }
}
