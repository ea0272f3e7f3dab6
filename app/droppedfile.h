#pragma once

#include <QString>

class QMimeData;

// The first local file among dragged URLs, or empty when the drag carries
// none: a web address or plain text is not something to open.
QString droppedLocalFile(const QMimeData *data);
