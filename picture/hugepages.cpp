#include "picture/hugepages.h"

#include <QtGlobal>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

constexpr std::uintptr_t hugePageBytes = 2 * 1024 * 1024;
// Only whole huge pages inside the buffer can be backed by one; below a few
// of them the gain is lost in the rounding.
constexpr std::size_t smallestAdvisedBytes = 4 * hugePageBytes;

} // namespace

void adviseHugePages(void *start, std::size_t bytes)
{
#ifdef Q_OS_LINUX
    if (!start || bytes < smallestAdvisedBytes)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t first = (begin + hugePageBytes - 1) & ~(hugePageBytes - 1);
    const std::uintptr_t end = (begin + bytes) & ~(hugePageBytes - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#else
    Q_UNUSED(start);
    Q_UNUSED(bytes);
#endif
}

QImage imageWithHugePages(const QSize &size, QImage::Format format)
{
    QImage image(size, format);
    if (!image.isNull())
        adviseHugePages(image.bits(), std::size_t(image.sizeInBytes()));
    return image;
}
