#pragma once

#include <QString>

// One start of a window in this process, reporting to stdout when its first
// paint is done: "painted <peak RSS in KiB>", and for the opened-picture case
// "opened <peak RSS in KiB before> <peak RSS in KiB after>".
int runStartupProbe(int argc, char **argv, const QString &which, const QString &picture);
