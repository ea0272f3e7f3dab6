#pragma once

#include <QString>
#include <QStringList>

class QMimeData;

// The local files among dragged or copied URLs (what a file manager puts on
// the clipboard or in a drag), in their order; a web address or plain text
// is not something to open.
QStringList droppedLocalFiles(const QMimeData *data);

// Of those files the one to open: the first whose content is a picture this
// program reads, or else the first, whose refusal then names what it is.
// Empty when there is none.
QString droppedLocalFile(const QMimeData *data);
