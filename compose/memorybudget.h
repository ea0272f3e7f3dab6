#pragma once

#include <QtGlobal>

// What limits this process's memory; each is 0 where there is no limit.
struct MemoryLimits
{
    qint64 physical = 0;     // the machine's memory
    qint64 cgroup = 0;       // the control group's memory.max (containers, systemd slices)
    qint64 addressSpace = 0; // RLIMIT_AS, which ulimit -v and prlimit --as set
};

MemoryLimits currentMemoryLimits();

// The bytes of pictures a batch may hold at once under these limits.
qint64 pictureBudget(const MemoryLimits &limits);
