#include "compose/memorybudget.h"

#include <QFile>

#include <algorithm>
#include <initializer_list>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <qt_windows.h>
#endif

namespace {

constexpr qint64 mebibyte = 1024 * 1024;

// Left for the program itself: its libraries, fonts, each thread's stack and
// allocator arenas (which count against RLIMIT_AS as address space even
// when unused), and the codecs' row buffers.
constexpr qint64 programReserve = 384 * mebibyte;

// The budget is a forecast from headers; a quarter of the rest stays free
// for what the forecast misses and for the rest of the machine.
qint64 withHeadRoom(qint64 limit)
{
    return (limit - programReserve) * 3 / 4;
}

qint64 cgroupLimit()
{
    QFile file(QStringLiteral("/sys/fs/cgroup/memory.max"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool number = false;
    const qint64 limit = file.readAll().trimmed().toLongLong(&number);
    return number ? limit : 0; // "max" when unlimited
}

} // namespace

MemoryLimits currentMemoryLimits()
{
    MemoryLimits limits;
#ifdef Q_OS_UNIX
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        limits.physical = qint64(pages) * pageSize;
    rlimit addressSpace{};
    if (getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
        limits.addressSpace = qint64(std::min<rlim_t>(addressSpace.rlim_cur, rlim_t(1) << 62));
#elif defined(Q_OS_WIN)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status))
        limits.physical = qint64(status.ullTotalPhys);
#endif
    limits.cgroup = cgroupLimit();
    return limits;
}

qint64 pictureBudget(const MemoryLimits &limits)
{
    qint64 tightest = 0;
    for (const qint64 limit : {limits.physical, limits.cgroup, limits.addressSpace}) {
        if (limit > 0 && (tightest == 0 || limit < tightest))
            tightest = limit;
    }
    if (tightest == 0)
        return 0; // nothing known limits it: no budget
    // Never nothing: a tiny budget still lets one file run at a time.
    return std::max(withHeadRoom(tightest), 16 * mebibyte);
}
