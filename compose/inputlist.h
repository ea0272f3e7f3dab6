#pragma once

#include <QByteArray>
#include <QStringList>

// The names in a --files-from list: one a line (a line may end in CR LF, as
// a list written on Windows does), or each ended by NUL when nulSeparated,
// as `find -print0` writes them, so names may hold line breaks. Empty
// entries are skipped; names are decoded as the system decodes file names.
QStringList splitInputList(const QByteArray &bytes, bool nulSeparated);
