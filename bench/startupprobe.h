#pragma once

#include <QString>

// One start of a window in this process, launched like "morvane [FILE]",
// reporting on stdout with its peak memory in KiB:
// "painted <KiB>" when the window's first paint is done, then, for the
// program's window, "shown <KiB>" when its canvas has painted the picture
// (the portrait when no picture was given). The process then ends.
int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture);
