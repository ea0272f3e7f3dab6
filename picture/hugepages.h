#pragma once

#include <QImage>

#include <cstddef>

// A 12-megapixel picture spans about 12,000 pages of 4 KiB, and the kernel
// takes a fault on the first touch of each; with 2 MiB pages it takes a few
// dozen. Large picture buffers therefore ask Linux for transparent huge
// pages before they are first written. Elsewhere, and for small buffers,
// this does nothing. A refusal by the kernel only costs speed.
void adviseHugePages(void *start, std::size_t bytes);

// An image whose pixels are not yet written, its buffer advised as above.
// Null when the memory cannot be had.
QImage imageWithHugePages(const QSize &size, QImage::Format format);
