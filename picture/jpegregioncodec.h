#pragma once

#include "picture/jpeglibrary.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <vector>

// The pixels of a few of a JPEG's blocks and back, done by libjpeg itself on
// a small JPEG made of just those blocks, so they come out exactly as a
// decode of the whole picture gives them and go in as an encoder with the
// photo's own tables and sampling would put them.
//
// An area is in the stored picture's pixels and starts on its MCU grid; it
// ends on it too or at the picture's right and bottom edges. Its blocks are
// one array per component, the area's top-left block first, as many as a
// JPEG of the area's size has (whole MCUs: see jpegAreaBlocks).

// The MCU of a photo in pixels: 16×16 for 4:2:0, 8×8 for 4:4:4 and grey.
QSize jpegMcuSize(j_decompress_ptr photo);

// The blocks one component has in an area of this size: across, down.
QSize jpegAreaBlocks(j_decompress_ptr photo, int component, QSize area);

// Views, made in the photo's memory, of its arrays' blocks in an area.
// Empty when they do not fit; libjpeg may jump out on a shortage of memory.
std::vector<jvirt_barray_ptr> jpegAreaViews(j_decompress_ptr photo, jvirt_barray_ptr *coefficients,
                                            const QRect &area);

// The pixels of an area (Format_RGB32), decoded from its blocks; null when
// libjpeg fails. Chroma upsampling at the area's edges sees no neighbours,
// so only pixels an MCU inside an edge the picture goes on past come out as
// a decode of the whole picture gives them.
QImage decodeJpegBlocks(j_decompress_ptr photo, jvirt_barray_ptr *blocks, QSize area);

// Encodes the pixels (Format_RGB32) of an area into its blocks, with the
// photo's quantisation tables and sampling factors. False when libjpeg
// fails; the blocks may then be half written.
bool encodeJpegBlocks(j_decompress_ptr photo, jvirt_barray_ptr *blocks, const QImage &pixels);
