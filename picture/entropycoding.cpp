#include "picture/entropycoding.h"

#include <algorithm>
#include <cstring>
#include <new>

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

namespace {

// The symbol whose code starts the first `known` bits (the first highest),
// translated with its value's bits; nothing read when the code or its
// value's bits go past them, or the new table has no code for it.
AcTranslation::Step translated(const HuffmanDecoder &in, const HuffmanEncoder &out,
                               std::uint32_t bits, int known)
{
    AcTranslation::Step step;
    const HuffmanDecoder::Match match = in.match((bits << (16 - known)) & 0xFFFF);
    const int valueBits = match.symbol & 15;
    const int length = match.length + valueBits;
    if (match.length == 0 || length > known || !out.has(match.symbol))
        return step;
    const std::uint32_t value = (bits >> (known - length)) & ((1u << valueBits) - 1);
    step.written = out.code(match.symbol) << valueBits | value;
    step.readLength = std::uint8_t(length);
    step.writtenLength = std::uint8_t(out.length(match.symbol) + valueBits);
    step.advance = std::uint8_t(match.symbol == 0 ? 64 : (match.symbol >> 4) + 1);
    return step;
}

} // namespace

void AcTranslation::build(const HuffmanDecoder &in, const HuffmanEncoder &out)
{
    for (std::uint32_t next = 0; next < m_steps.size(); ++next) {
        Step step = translated(in, out, next, lookupBits);
        // Most codes are short: often the next ones fit in the same lookup.
        for (int symbols = 1; symbols < mostSymbols && step.readLength && step.advance < 64;
             ++symbols) {
            const int left = lookupBits - step.readLength;
            const Step then =
                left > 0 ? translated(in, out, next & ((1u << left) - 1), left) : Step();
            if (!then.readLength || step.writtenLength + then.writtenLength > 32)
                break;
            step.beforeLast = step.advance;
            step.written = step.written << then.writtenLength | then.written;
            step.readLength = std::uint8_t(step.readLength + then.readLength);
            step.writtenLength = std::uint8_t(step.writtenLength + then.writtenLength);
            step.advance = std::uint8_t(step.advance + then.advance);
        }
        m_steps[next] = step;
    }
}

void DcTranslation::build(const HuffmanDecoder &in, const HuffmanEncoder &out)
{
    for (std::uint32_t next = 0; next < m_steps.size(); ++next) {
        Step &step = m_steps[next];
        step = {};
        const HuffmanDecoder::Match match = in.match(next << (16 - lookupBits));
        const int size = match.symbol;
        const int length = match.length + size;
        // A difference of more than 11 bits is beyond an 8-bit photo.
        if (match.length == 0 || size > 11 || length > lookupBits || !out.has(size))
            continue;
        const std::uint32_t value = (next >> (lookupBits - length)) & ((1u << size) - 1);
        step.written = out.code(size) << size | value;
        step.readLength = std::uint8_t(length);
        step.writtenLength = std::uint8_t(out.length(size) + size);
        step.difference = std::int16_t(size ? extend(value, size) : 0);
    }
}

bool PlainScanData::read(const QByteArray &file, qsizetype start, bool restarts, qsizetype overrun)
{
    const auto *bytes = reinterpret_cast<const std::uint8_t *>(file.constData());
    const qsizetype size = file.size();
    qsizetype at = std::min(std::max(start, qsizetype(0)), size);
    m_runs.clear();
    try {
        // Taking stuffed bytes and markers out only makes the data shorter;
        // a reader holds up to eight bytes more than it took, and loads eight.
        m_bytes.resize(size_t(size - at + overrun + 16));
    } catch (const std::bad_alloc &) {
        return false;
    }
    std::uint8_t *const first = m_bytes.data();
    std::uint8_t *to = first;
    Run run;
    for (;;) {
        // Most bytes are data: copied up to the next 0xFF at once.
        const void *found = std::memchr(bytes + at, 0xFF, size_t(size - at));
        const qsizetype ff = found ? static_cast<const std::uint8_t *>(found) - bytes : size;
        std::memcpy(to, bytes + at, size_t(ff - at));
        to += ff - at;
        at = ff;
        if (at == size) {
            run.marker = -1;
            break;
        }
        if (at + 1 < size && bytes[at + 1] == 0) {
            *to++ = 0xFF;
            at += 2;
            continue;
        }
        qsizetype code = at + 1;
        while (code < size && bytes[code] == 0xFF)
            ++code; // fill bytes before the marker
        run.marker = code < size ? bytes[code] : -1;
        if (!restarts || run.marker < 0xD0 || run.marker > 0xD7)
            break;
        run.end = to - first;
        m_runs.push_back(run);
        run = {run.end, 0, 0};
        at = code + 1;
    }
    run.end = to - first;
    m_runs.push_back(run);
    std::fill(to, first + m_bytes.size(), std::uint8_t(0));
    return true;
}

void stuffJpegData(const std::uint8_t *plain, qsizetype size, QByteArray &out)
{
    const std::uint8_t *const end = plain + size;
    while (plain < end) {
        const void *found = std::memchr(plain, 0xFF, size_t(end - plain));
        const std::uint8_t *stop = found ? static_cast<const std::uint8_t *>(found) + 1 : end;
        out.append(reinterpret_cast<const char *>(plain), stop - plain);
        if (found)
            out.append(char(0));
        plain = stop;
    }
}
