#include "picture/entropycoding.h"

#include <algorithm>

int HuffmanTable::symbolCount() const
{
    int total = 0;
    for (int length = 1; length <= 16; ++length)
        total += counts[size_t(length)];
    return total;
}

// Codes are given out in order: each length's codes follow the previous
// length's last one, doubled, as the standard's Annex C has it.
bool HuffmanDecoder::build(const HuffmanTable &table)
{
    if (table.symbolCount() > 256)
        return false;
    m_quick.fill({});
    m_symbols = table.symbols;
    std::int32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        const int count = table.counts[size_t(length)];
        m_offset[size_t(length)] = index - code;
        m_maxCode[size_t(length)] = count ? code + count - 1 : -1;
        for (int i = 0; i < count; ++i, ++code, ++index) {
            if (length > quickBits)
                continue;
            const int first = code << (quickBits - length);
            for (int fill = 0; fill < 1 << (quickBits - length); ++fill)
                m_quick[size_t(first + fill)] = {table.symbols[size_t(index)],
                                                 std::uint8_t(length)};
        }
        // libjpeg's rule: the code of all 1 bits is never given out.
        if (code >= (1 << length))
            return false;
        code <<= 1;
    }
    m_maxCode[17] = 0x7FFFFFFF;
    return true;
}

HuffmanDecoder::Match HuffmanDecoder::slowMatch(std::uint32_t bits) const
{
    for (int length = quickBits + 1; length <= 16; ++length) {
        const std::int32_t code = std::int32_t(bits >> (16 - length));
        if (code <= m_maxCode[size_t(length)])
            return {m_symbols[size_t(code + m_offset[size_t(length)])], length};
    }
    return {0, 0};
}

void HuffmanEncoder::build(const HuffmanTable &table)
{
    m_lengths.fill(0);
    std::uint32_t code = 0;
    int index = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < table.counts[size_t(length)] && index < 256; ++i, ++code, ++index) {
            const int symbol = table.symbols[size_t(index)];
            m_codes[size_t(symbol)] = code;
            m_lengths[size_t(symbol)] = std::uint8_t(length);
        }
        code <<= 1;
    }
}

void AcTranslation::build(const HuffmanDecoder &in, const HuffmanEncoder &out)
{
    for (std::uint32_t next = 0; next < m_steps.size(); ++next) {
        Step &step = m_steps[next];
        step = {};
        const HuffmanDecoder::Match match = in.match(next << (16 - lookupBits));
        const int valueBits = match.symbol & 15;
        if (match.length == 0 || match.length + valueBits > lookupBits || !out.has(match.symbol))
            continue;
        const std::uint32_t value =
            (next >> (lookupBits - match.length - valueBits)) & ((1u << valueBits) - 1);
        step.written = out.code(match.symbol) << valueBits | value;
        step.readLength = std::uint8_t(match.length + valueBits);
        step.writtenLength = std::uint8_t(out.length(match.symbol) + valueBits);
        step.advance = std::uint8_t((match.symbol >> 4) + 1);
        step.endOfBlock = match.symbol == 0;
    }
}

EntropyInput EntropyInput::from(const QByteArray &file, qsizetype start)
{
    EntropyInput in;
    const auto *data = reinterpret_cast<const std::uint8_t *>(file.constData());
    in.at = data + std::min(start, file.size());
    in.end = data + file.size();
    return in;
}

// Past a marker, or the file's end, only zeros come.
EntropyInput refilledPastFF(EntropyInput in)
{
    while (in.count <= 56) {
        if (in.marker == 0 && in.at < in.end && *in.at != 0xFF) {
            in.bits = (in.bits << 8) | *in.at++;
            in.count += 8;
        } else if (in.marker == 0 && in.end - in.at >= 2 && in.at[1] == 0) {
            in.bits = (in.bits << 8) | 0xFF;
            in.count += 8;
            in.at += 2;
        } else {
            if (in.marker == 0) {
                const std::uint8_t *code = in.at + 1;
                while (code < in.end && *code == 0xFF)
                    ++code; // fill bytes before the marker
                in.marker = code < in.end ? *code : -1;
            }
            in.bits <<= 8;
            in.count += 8;
            in.madeUp += 8;
        }
    }
    return in;
}

int markerAhead(EntropyInput &in)
{
    if (in.marker == 0)
        in = refilledPastFF(in);
    return in.count - in.madeUp < 8 ? in.marker : 0;
}

bool passRestart(EntropyInput &in, int expected)
{
    if (in.overran() || markerAhead(in) != expected)
        return false;
    while (in.at < in.end && *in.at == 0xFF)
        ++in.at;
    ++in.at; // the marker's code
    in.bits = 0;
    in.count = in.madeUp = in.marker = 0;
    return true;
}

void padToByte(EntropyOutput &out)
{
    while (out.count >= 8) {
        out.count -= 8;
        writeByte(out, std::uint8_t(out.bits >> out.count));
    }
    if (out.count > 0) {
        const int fill = 8 - out.count;
        writeByte(out, std::uint8_t((out.bits << fill) | ((1u << fill) - 1)));
        out.count = 0;
    }
}

EntropyWriter::EntropyWriter(QByteArray &out) : m_out(out)
{
    m_state.at = m_out.data() + m_out.size();
}

void EntropyWriter::makeRoom(qsizetype bytes)
{
    const qsizetype used = m_state.at - m_out.data();
    if (m_out.size() - used >= bytes)
        return;
    // Within what is reserved the array only grows its size, never moves.
    const qsizetype wanted = used + bytes;
    m_out.resize(wanted <= m_out.capacity() ? m_out.capacity()
                                            : std::max(wanted, m_out.capacity() * 3 / 2));
    m_state.at = m_out.data() + used;
}

void EntropyWriter::putMarker(int marker)
{
    padToByte(m_state);
    makeRoom(2);
    *m_state.at++ = char(0xFF);
    *m_state.at++ = char(marker);
}

void EntropyWriter::finish()
{
    m_out.truncate(m_state.at - m_out.data());
}
