#pragma once

#include <QImage>
#include <QtGlobal>

#include <vector>

#include "picture/picturememory.h"

// Black-and-white conversion of 32-bit pixels in place.
//
// A pixel is a native 32-bit word 0xXXRRGGBB, as in QImage::Format_RGB32 and
// Format_ARGB32: on little-endian machines its bytes in memory are blue,
// green, red and a fourth byte x. The grey value replaces the three colour
// bytes; the fourth byte keeps its value.
//
// Grey value: sum = ((red * 0.39) + (green * 0.5)) + (blue * 0.11), every
// byte converted exactly to double and every product and addition rounded to
// double in exactly this order; the sum is then rounded to the nearest
// integer, an exact half to the even neighbour. The weights (the doubles
// nearest to 0.39, 0.5 and 0.11, not the common 0.299, 0.587, 0.114) add up
// to 1, so (v, v, v) stays v. Under the default rounding mode every
// GrayPath gives bit for bit the result of grayReference for all 2^24
// colours.

// The rule written plainly, one colour at a time.
quint8 grayReference(quint8 red, quint8 green, quint8 blue);

// Ways to convert a row. Reference calls grayReference per pixel; Scalar is
// portable integer code; Sse2 exists on every x86-64 build; Avx2 and Avx512
// exist where GCC or Clang builds for x86-64, on CPUs with those
// instruction sets.
enum class GrayPath { Reference, Scalar, Sse2, Avx2, Avx512 };

// The paths this build can run on this CPU, slowest first.
std::vector<GrayPath> supportedGrayPaths();

// The fastest supported path.
GrayPath bestGrayPath();

// The path's name, for test and benchmark reports.
const char *grayPathName(GrayPath path);

// Converts height rows of width 32-bit pixels, bytesPerLine apart, in place.
// Only the first width * 4 bytes of each row are read or written. A path
// this CPU cannot run is replaced by bestGrayPath().
void grayRows(uchar *bits, qsizetype width, qsizetype height, qsizetype bytesPerLine,
              GrayPath path = bestGrayPath());

// Converts an image in place. Format_RGB32, Format_ARGB32 and
// Format_ARGB32_Premultiplied keep their format (a premultiplied pixel stays
// valid: the grey value never exceeds the largest colour byte). Any other
// format is first converted to Format_RGB32, which drops an alpha channel.
// Pixels shared with another copy of the image are copied first. When memory
// for that runs out the image is left as it was and OutOfMemory returned.
PictureError grayImage(QImage &image);
