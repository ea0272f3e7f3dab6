#pragma once

#include <QString>

// One start of a window in this process, launched like "morvane [FILE]",
// reporting on stdout with its peak memory in KiB:
// "painted <KiB>" when the window's first paint is done, then, for the
// program's window, "shown <KiB>" when its canvas has painted the picture
// (the portrait when no picture was given; a large photo's reduced copy
// counts) and, with a picture, "landed <KiB>" once the full picture is
// painted. The process then ends.
int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture);
