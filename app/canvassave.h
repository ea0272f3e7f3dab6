#pragma once

#include "picture/picturesaver.h"

#include <QString>

class CanvasSurface;
class PhotoSource;

// Saves the window's composed picture. The window is for avatars that are
// published: a picture from a JPEG keeps that photo's EXIF, XMP and
// comments, without the GPS position. Saved as a JPEG with nothing but
// captions drawn on the photo, the file is written from the photo's own
// coefficients and keeps its quality; any other picture is encoded whole.
SaveResult saveCanvasPicture(const CanvasSurface &surface, const PhotoSource &source,
                             const QString &path);
