#pragma once

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

// The bits of a JPEG's entropy-coded data and its Huffman codes, read and
// written by this program itself so a scan can be coded again symbol by
// symbol, without libjpeg's pass through every coefficient of the photo.

// A Huffman table as a DHT segment gives it: how many codes of each length
// 1..16, and the symbols in the order of their codes.
struct HuffmanTable
{
    std::array<std::uint8_t, 17> counts{}; // counts[0] unused
    std::array<std::uint8_t, 256> symbols{};
    int symbolCount() const;
};

class HuffmanDecoder
{
public:
    // False for a table whose codes overflow their lengths.
    bool build(const HuffmanTable &table);
    // The symbol of the code at the start of `bits` (the next 16 bits of the
    // data, first bit highest), and how long its code is; length 0 when no
    // code matches.
    struct Match
    {
        int symbol;
        int length;
    };
    Match match(std::uint32_t bits) const
    {
        const Quick quick = m_quick[bits >> (16 - quickBits)];
        if (quick.length)
            return {quick.symbol, quick.length};
        return slowMatch(bits);
    }

private:
    static constexpr int quickBits = 9;
    struct Quick
    {
        std::uint8_t symbol = 0;
        std::uint8_t length = 0; // 0: the code is longer
    };
    Match slowMatch(std::uint32_t bits) const;

    std::array<Quick, 1 << quickBits> m_quick{};
    std::array<std::int32_t, 18> m_maxCode{}; // largest code of each length, -1 if none
    std::array<std::int32_t, 17> m_offset{};  // code minus this is the symbol's index
    std::array<std::uint8_t, 256> m_symbols{};
};

class HuffmanEncoder
{
public:
    void build(const HuffmanTable &table);
    bool has(int symbol) const { return m_lengths[size_t(symbol)] != 0; }
    std::uint32_t code(int symbol) const { return m_codes[size_t(symbol)]; }
    int length(int symbol) const { return m_lengths[size_t(symbol)]; }

private:
    std::array<std::uint32_t, 256> m_codes{};
    std::array<std::uint8_t, 256> m_lengths{};
};

// AC symbols coded again from one table's codes to another's: where the
// next bits of the data hold a whole code and its value's bits, one lookup
// gives what to write for them, the value's bits included, and for the
// symbols after it too while they also lie within those bits.
class AcTranslation
{
public:
    static constexpr int lookupBits = 11;
    static constexpr int mostSymbols = 3; // in one lookup

    struct Step
    {
        std::uint32_t written = 0;   // the new codes, each followed by its value's bits
        std::uint8_t readLength = 0; // bits read; 0 when the lookup does not serve
        std::uint8_t writtenLength = 0;
        std::uint8_t advance = 0; // coefficients passed; the end of block passes them all
        // For several symbols, the coefficients passed before the last: the
        // symbols belong to the block only if those leave some. 0 for one.
        std::uint8_t beforeLast = 0;
    };

    void build(const HuffmanDecoder &in, const HuffmanEncoder &out);
    const Step &step(std::uint32_t next) const { return m_steps[next]; }

private:
    std::array<Step, 1 << lookupBits> m_steps{};
};

// The value of `size` bits (1 to 16) as the coder stores it: ones'
// complement below zero.
inline int extend(std::uint32_t bits, int size)
{
    return bits < (1u << (size - 1)) ? int(bits) - (1 << size) + 1 : int(bits);
}

// DC differences coded again from one table's codes to another's, for a
// block whose difference stays as it was: where the next bits hold a whole
// code and its value's bits, one lookup gives what to write for them and
// the difference they give.
class DcTranslation
{
public:
    static constexpr int lookupBits = 10;

    struct Step
    {
        std::uint32_t written = 0;   // the new code, then the value's bits
        std::uint8_t readLength = 0; // bits read; 0 when the lookup does not serve
        std::uint8_t writtenLength = 0;
        std::int16_t difference = 0;
    };

    void build(const HuffmanDecoder &in, const HuffmanEncoder &out);
    const Step &step(std::uint32_t next) const { return m_steps[next]; }

private:
    std::array<Step, 1 << lookupBits> m_steps{};
};

// Bytes that are not cleared when made, for data about to be written over
// them: a whole photo's data would otherwise be cleared for nothing.
class UnclearedBytes
{
public:
    // Keeps the bytes there were, up to the new size; throws std::bad_alloc.
    void resize(std::size_t size)
    {
        std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size]);
        if (m_size > 0)
            std::memcpy(bytes.get(), m_bytes.get(), std::min(size, m_size));
        m_bytes = std::move(bytes);
        m_size = size;
    }
    std::uint8_t *data() { return m_bytes.get(); }
    const std::uint8_t *data() const { return m_bytes.get(); }
    std::size_t size() const { return m_size; }

private:
    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size = 0;
};

// The entropy-coded data of a scan as plain bits: each stuffed 0x00 after a
// data byte 0xFF taken out, and the data cut into the runs between restart
// markers, each of which starts on a byte. Zeros follow the last run, so
// reading on past the data's end (which damaged data can make a reader do)
// stays in the buffer and is noticed afterwards, from where it ended.
class PlainScanData
{
public:
    struct Run
    {
        qsizetype start = 0; // bytes, into data()
        qsizetype end = 0;
        int marker = 0; // the marker after it: a restart, the end of image, ...; -1 the file's end
    };

    // The data from `start` in the file to the first marker that is not a
    // restart (every marker when restarts are not expected). `overrun` is
    // how many bytes a reader may take past the last run before it is
    // checked. False when memory runs short.
    bool read(const QByteArray &file, qsizetype start, bool restarts, qsizetype overrun);

    const std::uint8_t *data() const { return m_bytes.data(); }
    const std::vector<Run> &runs() const { return m_runs; }

private:
    UnclearedBytes m_bytes;
    std::vector<Run> m_runs;
};

// Eight bytes as a number, first byte highest, and back. Qt's own helpers
// leave the byte swap to the compiler, which does not always see it.
inline std::uint64_t fromBigEndian64(std::uint64_t value)
{
#if Q_BYTE_ORDER == Q_BIG_ENDIAN
    return value;
#elif defined(Q_CC_GNU) || defined(Q_CC_CLANG)
    return __builtin_bswap64(value);
#else
    return qbswap(value);
#endif
}

inline std::uint64_t loadBigEndian64(const std::uint8_t *at)
{
    std::uint64_t value;
    std::memcpy(&value, at, sizeof value);
    return fromBigEndian64(value);
}

inline void storeBigEndian64(std::uint64_t value, std::uint8_t *at)
{
    value = fromBigEndian64(value);
    std::memcpy(at, &value, sizeof value);
}

// Reads codes from plain bits, MSB first, eight bytes at a time: the next
// bits stand at the top of `bits`. A plain value, copied into a coding
// loop's locals so the compiler keeps it in registers.
struct BitReader
{
    const std::uint8_t *at = nullptr; // the next byte not yet in `bits`
    std::uint64_t bits = 0;
    int count = 0; // bits at the top of `bits`

    static BitReader from(const std::uint8_t *start) { return {start, 0, 0}; }
    // Bits taken since `start`.
    qsizetype taken(const std::uint8_t *start) const { return (at - start) * 8 - count; }
};

// Tops `bits` up to at least 56 bits, without a branch; reads eight bytes at `at`.
inline void refill(BitReader &in)
{
    in.bits |= loadBigEndian64(in.at) >> in.count;
    in.at += (63 - in.count) >> 3;
    in.count |= 56;
}

inline std::uint32_t peekBits(const BitReader &in, int count)
{
    return std::uint32_t(in.bits >> (64 - count));
}

inline void skipBits(BitReader &in, int count)
{
    in.bits <<= count;
    in.count -= count;
}

// Up to 32 bits; none gives 0.
inline std::uint32_t takeBits(BitReader &in, int count)
{
    const std::uint32_t value = std::uint32_t((in.bits >> 1) >> (63 - count));
    skipBits(in, count);
    return value;
}

// Decodes one symbol; -1 when no code matches. Needs 16 bits at hand.
inline int takeSymbol(BitReader &in, const HuffmanDecoder &decoder)
{
    const HuffmanDecoder::Match match = decoder.match(peekBits(in, 16));
    skipBits(in, match.length);
    return match.length ? match.symbol : -1;
}

// Writes codes as plain bits, without stuffing (see stuffJpegData), eight
// bytes at a time into room made beforehand. A plain value, as BitReader is.
struct BitWriter
{
    std::uint8_t *at = nullptr; // where the next whole byte goes
    std::uint64_t bits = 0;     // the lowest `count` are not yet whole bytes
    int count = 0;              // below 8 between calls
};

// One to 32 bits, none above `count` set; stores eight bytes at `at`.
inline void putBits(BitWriter &out, std::uint32_t bits, int count)
{
    out.bits = out.bits << count | bits;
    out.count += count; // 1 to 39, so the shift below is less than 64
    storeBigEndian64(out.bits << (64 - out.count), out.at);
    out.at += out.count >> 3;
    out.count &= 7;
}

// Fills the last byte with 1 bits, as the standard asks before a marker.
inline void padToByte(BitWriter &out)
{
    if (out.count > 0)
        putBits(out, (1u << (8 - out.count)) - 1, 8 - out.count);
}

// Plain bits as entropy-coded data: a 0x00 after every 0xFF, appended to out.
void stuffJpegData(const std::uint8_t *plain, qsizetype size, QByteArray &out);
