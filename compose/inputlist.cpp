/*
 * Splits a --files-from list on NUL or on line breaks, strips a trailing CR only when splitting on
 * lines, and drops empty entries.
 */
#include "compose/inputlist.h"

#include <QFile>

QStringList splitInputList(const QByteArray &bytes, bool nulSeparated)
{
    QStringList names;
    for (QByteArray entry : bytes.split(nulSeparated ? '\0' : '\n')) {
        if (!nulSeparated && entry.endsWith('\r'))
            entry.chop(1);
        if (!entry.isEmpty())
            names << QFile::decodeName(entry);
    }
    return names;
}
