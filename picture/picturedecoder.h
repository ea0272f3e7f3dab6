#pragma once

#include <QIODevice>

#include "picture/pictureloader.h"

// Inspects and decodes picture data from a device that can seek, starting
// at its current position.
LoadedPicture decodeSeekable(QIODevice &device);
