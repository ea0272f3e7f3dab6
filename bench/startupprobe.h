#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// One start of a window in this process, launched like "morvane [FILE]",
// reporting on stdout with its peak memory in KiB:
// "painted <KiB>" when the window's first paint is done, then, for the
// program's window, "shown <KiB>" when its canvas has painted the picture
// (the portrait when no picture was given; a large photo's reduced copy
// counts) and, with a picture, "landed <KiB>" once the full picture is
// painted. The process then ends.
int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture);

// One such start as a process of its own, launched from this executable
// with "--probe WHICH [FILE]": when each report line arrived, in
// milliseconds from the launch, and the peak memory it gave, in MiB.
struct ProbeStart
{
    QMap<QByteArray, double> milliseconds;
    QMap<QByteArray, double> peakMiB;
};
ProbeStart launchStartupProbe(const QString &which, const QString &picture = {});
