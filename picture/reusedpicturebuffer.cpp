#include "picture/reusedpicturebuffer.h"

#include "picture/hugepages.h"

#include <cstdlib>
#ifdef Q_OS_WIN
#include <malloc.h>
#endif

namespace {

thread_local ReusedPictureBuffer *innermostBuffer = nullptr;

// Whole huge pages, so the kernel can back the block with them.
constexpr std::size_t blockAlignment = 2 * 1024 * 1024;

// The Windows C runtime has no aligned_alloc; its own aligned blocks need
// their own free.
void *allocateBlock(std::size_t bytes)
{
#ifdef Q_OS_WIN
    return _aligned_malloc(bytes, blockAlignment);
#else
    return std::aligned_alloc(blockAlignment, bytes);
#endif
}

void freeBlock(void *block)
{
#ifdef Q_OS_WIN
    _aligned_free(block);
#else
    std::free(block);
#endif
}

} // namespace

ReusedPictureBuffer::ReusedPictureBuffer(qint64 largestKeptBytes)
    : m_largestKeptBytes(largestKeptBytes), m_outer(innermostBuffer)
{
    innermostBuffer = this;
}

ReusedPictureBuffer::~ReusedPictureBuffer()
{
    innermostBuffer = m_outer;
    // An image still holding the block would read freed memory; keeping the
    // block is the lesser harm, and no caller lets an image outlive this.
    if (!m_lent)
        freeBlock(m_block);
}

QImage ReusedPictureBuffer::lend(const QSize &size, QImage::Format format)
{
    return innermostBuffer ? innermostBuffer->lendImage(size, format) : QImage();
}

void *ReusedPictureBuffer::lendBytes(std::size_t bytes)
{
    return innermostBuffer ? innermostBuffer->lendBlock(bytes) : nullptr;
}

void ReusedPictureBuffer::giveBackBytes(void *block)
{
    for (ReusedPictureBuffer *kept = innermostBuffer; kept; kept = kept->m_outer) {
        if (kept->m_block == block) {
            kept->m_lent = false;
            return;
        }
    }
}

void *ReusedPictureBuffer::lendBlock(std::size_t bytes)
{
    if (bytes == 0 || m_lent || qint64(bytes) > m_largestKeptBytes || !grow(bytes))
        return nullptr;
    m_lent = true;
    return m_block;
}

QImage ReusedPictureBuffer::lendImage(const QSize &size, QImage::Format format)
{
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32)
        return {};
    if (size.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(size.width()) * 4;
    void *block = lendBlock(std::size_t(bytesPerLine) * std::size_t(size.height()));
    if (!block)
        return {};
    return QImage(static_cast<uchar *>(block), size.width(), size.height(), bytesPerLine, format,
                  &ReusedPictureBuffer::giveBack, this);
}

bool ReusedPictureBuffer::grow(std::size_t bytes)
{
    if (bytes <= m_bytes)
        return true;
    freeBlock(m_block);
    m_bytes = 0;
    const std::size_t rounded = (bytes + blockAlignment - 1) / blockAlignment * blockAlignment;
    m_block = allocateBlock(rounded);
    if (!m_block)
        return false;
    m_bytes = rounded;
    adviseHugePages(m_block, rounded);
    return true;
}

void ReusedPictureBuffer::giveBack(void *buffer)
{
    static_cast<ReusedPictureBuffer *>(buffer)->m_lent = false;
}
