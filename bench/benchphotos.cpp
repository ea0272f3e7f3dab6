/*
 * Returns the full paths of the files in the named set's folder under the root that the bench
 * photos environment variable names, matching the pattern and sorted by name.
 */
#include "benchphotos.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

QStringList benchPhotos(const QString &set, const QString &pattern)
{
    const QString root = qEnvironmentVariable("MORVANE_BENCH_PHOTOS");
    const QDir folder(root + QLatin1Char('/') + set);
    const QStringList names = folder.entryList({pattern}, QDir::Files, QDir::Name);
    // An unset root or no match ends the program with exit code 1, so a bench never times an empty
    // set.
    if (root.isEmpty() || names.isEmpty()) {
        std::fprintf(stderr,
                     "no benchmark photos %s in MORVANE_BENCH_PHOTOS/%s: run ./scripts/bench\n",
                     qPrintable(pattern), qPrintable(set));
        std::exit(1);
    }
    QStringList paths;
    for (const QString &name : names)
        paths << folder.filePath(name);
    return paths;
}
