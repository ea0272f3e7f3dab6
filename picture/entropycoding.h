#pragma once

#include <QByteArray>

#include <array>
#include <cstdint>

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
// gives what to write for them, the value's bits included.
class AcTranslation
{
public:
    static constexpr int lookupBits = 11;

    struct Step
    {
        std::uint32_t written = 0;   // the new code, then the value's bits
        std::uint8_t readLength = 0; // bits read; 0 when the lookup does not serve
        std::uint8_t writtenLength = 0;
        std::uint8_t advance = 0; // coefficients passed
        bool endOfBlock = false;
    };

    void build(const HuffmanDecoder &in, const HuffmanEncoder &out);
    const Step &step(std::uint32_t next) const { return m_steps[next]; }

private:
    std::array<Step, 1 << lookupBits> m_steps{};
};

// The reading side of entropy-coded data: 0xFF 0x00 is a data byte 0xFF;
// any other marker ends the data, after which zeros are read and counted,
// so running past the end is known. A plain value, copied into a coding
// loop's locals so the compiler keeps it in registers.
struct EntropyInput
{
    const std::uint8_t *at = nullptr;
    const std::uint8_t *end = nullptr;
    std::uint64_t bits = 0;
    int count = 0;  // bits in `bits`
    int madeUp = 0; // of them, zeros read past the data's end
    int marker = 0; // the marker the data stopped at, once met; -1 the file's end

    static EntropyInput from(const QByteArray &file, qsizetype start);
    // Whether a code or value ran into the zeros past the data's end.
    bool overran() const { return count < madeUp; }
};

// Tops `bits` up to at least 57 bits, byte by byte; the rare byte 0xFF is
// left to the slow path, which returns the state it leaves.
EntropyInput refilledPastFF(EntropyInput in);
inline void refill(EntropyInput &in)
{
    // Most of the time the next bytes hold no 0xFF: as many as fit go in at once.
    const int room = (63 - in.count) / 8;
    if (in.end - in.at >= 8 && !in.marker && room > 0) {
        std::uint64_t next = 0;
        for (int i = 0; i < 8; ++i)
            next = next << 8 | in.at[i];
        const std::uint64_t wanted = next >> (64 - 8 * room) << (64 - 8 * room);
        const std::uint64_t inverted = ~wanted | (~std::uint64_t(0) >> (8 * room));
        const bool hasFF =
            ((inverted - 0x0101010101010101u) & ~inverted & 0x8080808080808080u) != 0;
        if (!hasFF) {
            in.bits = (in.bits << (8 * room)) | (next >> (64 - 8 * room));
            in.count += 8 * room;
            in.at += room;
            return;
        }
    }
    while (in.count <= 56) {
        if (in.at == in.end || *in.at == 0xFF || in.marker) {
            in = refilledPastFF(in);
            return;
        }
        in.bits = (in.bits << 8) | *in.at++;
        in.count += 8;
    }
}

inline std::uint32_t peekBits(const EntropyInput &in, int count)
{
    return std::uint32_t(in.bits >> (in.count - count)) & ((1u << count) - 1);
}

inline std::uint32_t takeBits(EntropyInput &in, int count)
{
    in.count -= count;
    return std::uint32_t(in.bits >> in.count) & ((1u << count) - 1);
}

// Decodes one symbol; -1 when no code matches. Needs 16 bits at hand.
inline int takeSymbol(EntropyInput &in, const HuffmanDecoder &decoder)
{
    const HuffmanDecoder::Match match =
        decoder.match(std::uint32_t(in.bits >> (in.count - 16)) & 0xFFFF);
    in.count -= match.length;
    return match.length ? match.symbol : -1;
}

// The marker the data stopped at, once only the last byte's padding stands
// before it; 0 while more data comes first.
int markerAhead(EntropyInput &in);
// Moves past the expected restart marker, dropping the padding before it;
// false when the data does not stand right before it.
bool passRestart(EntropyInput &in, int expected);

// The writing side: 0x00 stuffed after every 0xFF byte, into room made
// beforehand (see EntropyWriter). A plain value, as EntropyInput is.
struct EntropyOutput
{
    char *at = nullptr;
    std::uint64_t bits = 0;
    int count = 0; // bits in `bits` not yet written, fewer than 32
};

inline void writeByte(EntropyOutput &out, std::uint8_t byte)
{
    *out.at++ = char(byte);
    if (byte == 0xFF)
        *out.at++ = 0;
}

// Codes and values up to 32 bits at a time.
inline void putBits(EntropyOutput &out, std::uint32_t bits, int count)
{
    out.bits = (out.bits << count) | bits;
    out.count += count;
    if (out.count < 32)
        return;
    out.count -= 32;
    const std::uint32_t word = std::uint32_t(out.bits >> out.count);
    // Most words hold no 0xFF byte (no zero byte once inverted) and go out whole.
    const std::uint32_t inverted = ~word;
    if (((inverted - 0x01010101u) & ~inverted & 0x80808080u) == 0) {
        out.at[0] = char(word >> 24);
        out.at[1] = char(word >> 16);
        out.at[2] = char(word >> 8);
        out.at[3] = char(word);
        out.at += 4;
        return;
    }
    writeByte(out, std::uint8_t(word >> 24));
    writeByte(out, std::uint8_t(word >> 16));
    writeByte(out, std::uint8_t(word >> 8));
    writeByte(out, std::uint8_t(word));
}

// Writes out whole bytes and fills the last one with 1 bits, as the
// standard asks before a marker.
void padToByte(EntropyOutput &out);

// Keeps the room an EntropyOutput writes into, at the end of a byte array.
class EntropyWriter
{
public:
    explicit EntropyWriter(QByteArray &out);

    // Room for at least this many more bytes of coded data, stuffing
    // included; a copy of state() taken before is stale.
    void makeRoom(qsizetype bytes);
    EntropyOutput &state() { return m_state; }
    // A marker (restart, end of image) after the data so far, padded.
    void putMarker(int marker);
    // Ends writing: the array holds exactly what was written.
    void finish();

private:
    QByteArray &m_out;
    EntropyOutput m_state;
};
