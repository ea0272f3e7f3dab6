#include "picture/exifedit.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr qint64 exifHeaderBytes = 6; // "Exif\0\0", before the TIFF structure
constexpr qint64 entryBytes = 12;

constexpr quint16 orientationTag = 0x0112;
constexpr quint16 exifDirectoryTag = 0x8769;
constexpr quint16 gpsDirectoryTag = 0x8825;
constexpr quint16 interoperabilityTag = 0xA005;
constexpr quint16 stripOffsetsTag = 0x0111;
constexpr quint16 stripByteCountsTag = 0x0117;
constexpr quint16 thumbnailOffsetTag = 0x0201;
constexpr quint16 thumbnailLengthTag = 0x0202;
constexpr quint16 shortType = 3, longType = 4;

struct Entry
{
    qint64 at; // where its 12 bytes start
    quint16 tag;
    quint16 type;
    quint32 count;
    quint32 value; // the value itself when it fits in four bytes, else its offset
};

// Bytes of one value of each TIFF type; 0 for a type this reader does not know.
qint64 typeBytes(quint16 type)
{
    static const qint64 bytes[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};
    return type < sizeof(bytes) / sizeof(bytes[0]) ? bytes[type] : 0;
}

// The TIFF structure inside an EXIF block, read and written in its own byte
// order; offsets count from its start, as the format has them.
class Tiff
{
public:
    explicit Tiff(QByteArray &block) : m_block(block)
    {
        if (!isExifBlock(block) || block.size() < exifHeaderBytes + 8)
            return;
        const char *order = block.constData() + exifHeaderBytes;
        if (std::memcmp(order, "II", 2) == 0)
            m_littleEndian = true;
        else if (std::memcmp(order, "MM", 2) != 0)
            return;
        m_valid = read16(2) == 42;
    }

    bool valid() const { return m_valid; }
    qint64 size() const { return m_block.size() - exifHeaderBytes; }
    bool inside(qint64 at, qint64 bytes) const
    {
        return at >= 0 && bytes >= 0 && at <= size() && bytes <= size() - at;
    }

    quint32 read16(qint64 at) const
    {
        return quint32(byte(at)) << 8 * first(2, 0) | quint32(byte(at + 1)) << 8 * first(2, 1);
    }
    quint32 read32(qint64 at) const
    {
        quint32 value = 0;
        for (int i = 0; i < 4; ++i)
            value |= quint32(byte(at + i)) << 8 * first(4, i);
        return value;
    }
    void write16(qint64 at, quint32 value)
    {
        for (int i = 0; i < 2; ++i)
            data()[at + i] = char(value >> 8 * first(2, i));
    }
    void write32(qint64 at, quint32 value)
    {
        for (int i = 0; i < 4; ++i)
            data()[at + i] = char(value >> 8 * first(4, i));
    }
    void zero(qint64 at, qint64 bytes)
    {
        if (inside(at, bytes))
            std::memset(data() + at, 0, size_t(bytes));
    }
    bool allZero(qint64 at, qint64 bytes) const
    {
        const char *start = m_block.constData() + exifHeaderBytes + at;
        return std::all_of(start, start + bytes, [](char c) { return c == 0; });
    }
    void move(qint64 from, qint64 to, qint64 bytes)
    {
        if (inside(from, bytes) && inside(to, bytes))
            std::memmove(data() + to, data() + from, size_t(bytes));
    }
    void truncate(qint64 bytes) { m_block.truncate(int(exifHeaderBytes + bytes)); }

    qint64 firstDirectory() const { return read32(4); }

    // A directory's entries; none when its count or its end lies outside the block.
    std::vector<Entry> entries(qint64 directory) const
    {
        if (directory < 8 || !inside(directory, 2))
            return {};
        const qint64 count = read16(directory);
        if (!inside(directory + 2, count * entryBytes + 4))
            return {};
        std::vector<Entry> found;
        for (qint64 i = 0; i < count; ++i) {
            const qint64 at = directory + 2 + i * entryBytes;
            found.push_back(
                {at, quint16(read16(at)), quint16(read16(at + 2)), read32(at + 4), read32(at + 8)});
        }
        return found;
    }
    qint64 directoryEnd(qint64 directory) const
    {
        return directory + 2 + qint64(read16(directory)) * entryBytes + 4;
    }
    qint64 nextDirectoryAt(qint64 directory) const { return directoryEnd(directory) - 4; }

    // Where an entry's values lie outside the entry, or nothing when they fit
    // in it or do not fit in the block.
    std::optional<std::pair<qint64, qint64>> outOfLine(const Entry &entry) const
    {
        const qint64 bytes = typeBytes(entry.type) * qint64(entry.count);
        if (bytes <= 4 || !inside(entry.value, bytes))
            return std::nullopt;
        return std::make_pair(qint64(entry.value), bytes);
    }

    // The n-th value of a SHORT or LONG entry holding offsets or lengths.
    std::optional<qint64> number(const Entry &entry, quint32 n) const
    {
        const qint64 size = typeBytes(entry.type);
        if ((entry.type != shortType && entry.type != longType) || n >= entry.count)
            return std::nullopt;
        const qint64 at = size * entry.count <= 4 ? entry.at + 8 : qint64(entry.value);
        if (!inside(at + n * size, size))
            return std::nullopt;
        return size == 2 ? read16(at + n * size) : read32(at + n * size);
    }

private:
    int first(int width, int i) const { return m_littleEndian ? i : width - 1 - i; }
    quint8 byte(qint64 at) const
    {
        return inside(at, 1) ? quint8(m_block.constData()[exifHeaderBytes + at]) : 0;
    }
    char *data() { return m_block.data() + exifHeaderBytes; }

    QByteArray &m_block;
    bool m_littleEndian = false;
    bool m_valid = false;
};

std::optional<Entry> find(const std::vector<Entry> &entries, quint16 tag)
{
    for (const Entry &entry : entries)
        if (entry.tag == tag)
            return entry;
    return std::nullopt;
}

// The directory an entry of the first one points to, or 0.
qint64 subDirectory(const Tiff &tiff, quint16 tag)
{
    const std::optional<Entry> entry = find(tiff.entries(tiff.firstDirectory()), tag);
    return entry ? qint64(entry->value) : 0;
}

// The directory and every value it keeps outside itself.
void zeroDirectory(Tiff &tiff, qint64 directory)
{
    const std::vector<Entry> entries = tiff.entries(directory);
    if (entries.empty() && !tiff.inside(directory, 6))
        return;
    for (const Entry &entry : entries)
        if (const auto data = tiff.outOfLine(entry))
            tiff.zero(data->first, data->second);
    tiff.zero(directory, tiff.directoryEnd(directory) - directory);
}

// Takes one entry out of a directory: the entries after it and the offset of
// the next directory move up, and the twelve bytes left over are zeroed.
void removeEntry(Tiff &tiff, qint64 directory, const Entry &removed)
{
    const qint64 end = tiff.directoryEnd(directory);
    const quint32 next = tiff.read32(end - 4);
    const qint64 after = removed.at + entryBytes;
    tiff.move(after, removed.at, end - 4 - after);
    tiff.write32(end - 4 - entryBytes, next);
    tiff.zero(end - entryBytes, entryBytes);
    tiff.write16(directory, tiff.read16(directory) - 1);
}

void dropGps(Tiff &tiff)
{
    const qint64 first = tiff.firstDirectory();
    const std::optional<Entry> pointer = find(tiff.entries(first), gpsDirectoryTag);
    if (!pointer)
        return;
    zeroDirectory(tiff, pointer->value);
    removeEntry(tiff, first, *pointer);
}

// Zeroes the pictures a thumbnail directory points to: one compressed
// picture, or the strips of an uncompressed one.
void zeroThumbnailData(Tiff &tiff, const std::vector<Entry> &entries)
{
    const std::optional<Entry> offset = find(entries, thumbnailOffsetTag);
    const std::optional<Entry> length = find(entries, thumbnailLengthTag);
    if (offset && length && tiff.inside(offset->value, length->value))
        tiff.zero(offset->value, length->value);
    const std::optional<Entry> strips = find(entries, stripOffsetsTag);
    const std::optional<Entry> counts = find(entries, stripByteCountsTag);
    if (!strips || !counts)
        return;
    for (quint32 i = 0; i < strips->count; ++i) {
        const std::optional<qint64> at = tiff.number(*strips, i);
        const std::optional<qint64> bytes = tiff.number(*counts, i);
        if (!at || !bytes)
            return;
        tiff.zero(*at, *bytes);
    }
}

// The end of everything the kept directories still point to.
qint64 referencedEnd(const Tiff &tiff)
{
    const qint64 first = tiff.firstDirectory();
    const qint64 exif = subDirectory(tiff, exifDirectoryTag);
    std::vector<qint64> directories = {first, exif, subDirectory(tiff, gpsDirectoryTag)};
    if (const auto interop = find(tiff.entries(exif), interoperabilityTag))
        directories.push_back(interop->value);
    qint64 end = 8;
    for (const qint64 directory : directories) {
        const std::vector<Entry> entries = tiff.entries(directory);
        if (entries.empty())
            continue;
        end = std::max(end, tiff.directoryEnd(directory));
        for (const Entry &entry : entries)
            if (const auto data = tiff.outOfLine(entry))
                end = std::max(end, data->first + data->second);
    }
    return end;
}

void dropThumbnail(Tiff &tiff)
{
    const qint64 first = tiff.firstDirectory();
    if (tiff.entries(first).empty())
        return;
    const qint64 nextAt = tiff.nextDirectoryAt(first);
    const qint64 second = tiff.read32(nextAt);
    if (second == 0 || second == first)
        return;
    zeroThumbnailData(tiff, tiff.entries(second));
    zeroDirectory(tiff, second);
    tiff.write32(nextAt, 0);
    // Cut off only bytes nothing kept points to, all of them zero by now: a
    // thumbnail usually ends the block, and any value a damaged directory
    // lets this reader miss is still there unless it was zero.
    const qint64 end = referencedEnd(tiff);
    if (end < tiff.size() && tiff.allZero(end, tiff.size() - end))
        tiff.truncate(end);
}

} // namespace

bool isExifBlock(const QByteArray &segment)
{
    return segment.startsWith(QByteArray("Exif\0\0", int(exifHeaderBytes)));
}

int exifOrientation(const QByteArray &block)
{
    QByteArray copy = block; // shared, never written
    const Tiff tiff(copy);
    if (!tiff.valid())
        return 0;
    const std::optional<Entry> entry = find(tiff.entries(tiff.firstDirectory()), orientationTag);
    if (!entry || entry->type != shortType || entry->count != 1)
        return 0;
    const quint32 value = tiff.read16(entry->at + 8);
    return value >= 1 && value <= 8 ? int(value) : 0;
}

bool exifHasGps(const QByteArray &block)
{
    QByteArray copy = block;
    const Tiff tiff(copy);
    return tiff.valid() && find(tiff.entries(tiff.firstDirectory()), gpsDirectoryTag).has_value();
}

bool exifHasThumbnail(const QByteArray &block)
{
    QByteArray copy = block;
    const Tiff tiff(copy);
    if (!tiff.valid() || tiff.entries(tiff.firstDirectory()).empty())
        return false;
    return tiff.read32(tiff.nextDirectoryAt(tiff.firstDirectory())) != 0;
}

QByteArray editedExif(const QByteArray &block, const ExifChanges &changes)
{
    QByteArray edited = block;
    Tiff tiff(edited);
    if (!tiff.valid())
        return block;
    if (changes.upright) {
        const std::optional<Entry> entry =
            find(tiff.entries(tiff.firstDirectory()), orientationTag);
        if (entry && entry->type == shortType && entry->count == 1)
            tiff.write16(entry->at + 8, 1);
    }
    if (changes.dropGps)
        dropGps(tiff);
    if (changes.dropThumbnail)
        dropThumbnail(tiff);
    return edited;
}
