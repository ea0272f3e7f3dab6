#pragma once

// Row converters behind grayRows(): width pixels from row on, in place.
// Plain declarations only: the vector files are compiled for wider
// instruction sets and include nothing that other files could share inline.

#include <cstddef>

// SSE2 belongs to every x86-64 CPU: that path needs neither flags nor checks.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define MORVANE_GRAY_SSE2
#endif

void grayRowReference(unsigned char *row, std::ptrdiff_t width);
void grayRowScalar(unsigned char *row, std::ptrdiff_t width);
void grayRowSse2(unsigned char *row, std::ptrdiff_t width);
void grayRowAvx2(unsigned char *row, std::ptrdiff_t width);
void grayRowAvx512(unsigned char *row, std::ptrdiff_t width);
