#pragma once

#include <QImage>

#include <atomic>
#include <cstddef>

// A batch opens one picture after another on each thread. A fresh buffer
// for each costs a page fault per page on its first touch, as much time as
// the decode itself for a large photo; a buffer kept for the next picture
// was faulted in once. While one of these lives on a thread, that thread's
// picture buffers of 32-bit pixels up to the given size come from one kept
// block, grown when a larger picture needs it; anything larger, or a second
// picture while the first is still alive, gets a buffer of its own.
class ReusedPictureBuffer
{
public:
    explicit ReusedPictureBuffer(qint64 largestKeptBytes);
    ~ReusedPictureBuffer();
    ReusedPictureBuffer(const ReusedPictureBuffer &) = delete;
    ReusedPictureBuffer &operator=(const ReusedPictureBuffer &) = delete;

    // An image over this thread's kept block, or a null one when there is
    // none, it is lent out, the picture is larger than it may grow or memory
    // is short. The pixels hold whatever the previous picture left.
    static QImage lend(const QSize &size, QImage::Format format);
    // The kept block as plain memory of at least this many bytes, for what a
    // photo is held in besides its pixels (a JPEG's coefficients); nullptr
    // where lend() would give a null image. Hand it back with giveBackBytes().
    static void *lendBytes(std::size_t bytes);
    static void giveBackBytes(void *block);

private:
    QImage lendImage(const QSize &size, QImage::Format format);
    void *lendBlock(std::size_t bytes);
    bool grow(std::size_t bytes);
    static void giveBack(void *buffer);

    const qint64 m_largestKeptBytes;
    void *m_block = nullptr;
    std::size_t m_bytes = 0;
    std::atomic<bool> m_lent{false};
    ReusedPictureBuffer *m_outer;
};
