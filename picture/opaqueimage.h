#pragma once

#include <QImage>

// The one pixel layout the rest of the program works on: Format_RGB32, every
// pixel opaque. Transparent parts are laid on white, as a viewer shows them
// on a page; a null result means memory ran out.
QImage opaqueRgb32(const QImage &image);
