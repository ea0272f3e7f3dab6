#pragma once

#include "picture/jpeglibrary.h"

#include <QImage>
#include <QRect>

// The pixels of a few of a JPEG's blocks and back, done by libjpeg itself on
// a small JPEG made of just those blocks, so they come out exactly as a
// decode of the whole picture gives them and go in as an encoder with the
// photo's own tables and sampling would put them.
//
// Areas are in the stored picture's pixels and start on its MCU grid; they
// end on it too or at the picture's right and bottom edges.

// The pixels of `wanted`, decoded from the blocks of `around` (which holds
// it, with a margin of an MCU where the picture goes on, so that chroma
// upsampling sees the neighbours a whole decode sees). Format_RGB32; null
// when libjpeg fails.
QImage decodeJpegArea(j_decompress_ptr photo, jvirt_barray_ptr *coefficients, const QRect &around,
                      const QRect &wanted);

// Encodes these pixels (Format_RGB32, the size of area) into the photo's
// blocks of that area, with its quantisation tables and sampling factors.
// False when libjpeg fails; the blocks may then be half written.
bool encodeJpegArea(j_decompress_ptr photo, jvirt_barray_ptr *coefficients, const QRect &area,
                    const QImage &pixels);

// The MCU of a photo in pixels: 16×16 for 4:2:0, 8×8 for 4:4:4 and grey.
QSize jpegMcuSize(j_decompress_ptr photo);
