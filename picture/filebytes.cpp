/*
 * Wraps a byte array as a read-only device whose reads copy from the current position onward.
 */
#include "picture/filebytes.h"

#include <algorithm>
#include <cstring>

FileBytes::FileBytes(QByteArray bytes) : m_bytes(std::move(bytes))
{
    // Unbuffered, so each read reaches readData directly.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 FileBytes::readData(char *data, qint64 maxSize)
{
    const qint64 count = std::min(maxSize, m_bytes.size() - pos());
    if (count <= 0)
        return 0;
    std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
    return count;
}
