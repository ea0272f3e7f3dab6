#pragma once

// What one step of a test cost in memory at most: Linux lets a process put
// its peak resident size back to what it holds now, and read it later.

#include <QFile>
#include <QtGlobal>

// False where the peak cannot be reset (not Linux, or an old kernel).
inline bool resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// The most memory the process has held since the last reset; -1 unknown.
inline qint64 peakMemoryBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
