#pragma once

// Row converters behind grayRows(): width pixels from row on, in place.
// Plain declarations only: the vector files are compiled for wider
// instruction sets and include nothing that other files could share inline.

#include <cstddef>

void grayRowReference(unsigned char *row, std::ptrdiff_t width);
void grayRowScalar(unsigned char *row, std::ptrdiff_t width);
void grayRowAvx2(unsigned char *row, std::ptrdiff_t width);
void grayRowAvx512(unsigned char *row, std::ptrdiff_t width);
