// AVX-512 path of the grey conversion, sixteen pixels at a time. Compiled
// with -mavx512f -mavx512bw (picture.cmake); gray.cpp calls it only on CPUs
// that have both.
#include "picture/gray_rows.h"
#include "picture/graychunks.h"

#if defined(MORVANE_GRAY_AVX512)
#if !defined(__AVX512F__) || !defined(__AVX512BW__)
#error "gray_avx512.cpp needs -mavx512f -mavx512bw"
#endif

// GCC 12 reports its own placeholder for undefined vectors in the AVX-512
// headers as uninitialised (GCC bug 105593).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <immintrin.h>

namespace {

// (39 red + 50 green + 11 blue + 50) * 10486 in each 32-bit lane: the grey
// value in bits 20 and up, see grayRowScalar.
__m512i scaledSums(__m512i pixels)
{
    const __m512i weights = _mm512_set1_epi32(0x0027320b); // bytes 11, 50, 39, 0
    const __m512i pairs = _mm512_maddubs_epi16(pixels, weights);
    const __m512i sums = _mm512_madd_epi16(pairs, _mm512_set1_epi16(10486));
    return _mm512_add_epi32(sums, _mm512_set1_epi32(50 * 10486));
}

__mmask16 atHalf(__m512i scaled)
{
    const __m512i fraction = _mm512_and_si512(scaled, _mm512_set1_epi32(0xfffff));
    return _mm512_cmplt_epu32_mask(fraction, _mm512_set1_epi32(10486));
}

// The double rule for eight pixels: separate multiplies and adds, then
// rounding to nearest even.
__m256i roundedSums(__m256i red, __m256i green, __m256i blue)
{
    const __m512d redPart = _mm512_mul_pd(_mm512_cvtepi32_pd(red), _mm512_set1_pd(0.39));
    const __m512d greenPart = _mm512_mul_pd(_mm512_cvtepi32_pd(green), _mm512_set1_pd(0.5));
    const __m512d bluePart = _mm512_mul_pd(_mm512_cvtepi32_pd(blue), _mm512_set1_pd(0.11));
    const __m512d sum = _mm512_add_pd(_mm512_add_pd(redPart, greenPart), bluePart);
    return _mm512_cvt_roundpd_epi32(sum, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
}

__m512i greysByDoubles(__m512i pixels)
{
    const __m512i byteMask = _mm512_set1_epi32(0xff);
    const __m512i red = _mm512_and_si512(_mm512_srli_epi32(pixels, 16), byteMask);
    const __m512i green = _mm512_and_si512(_mm512_srli_epi32(pixels, 8), byteMask);
    const __m512i blue = _mm512_and_si512(pixels, byteMask);
    const __m256i low = roundedSums(_mm512_castsi512_si256(red), _mm512_castsi512_si256(green),
                                    _mm512_castsi512_si256(blue));
    const __m256i high =
        roundedSums(_mm512_extracti64x4_epi64(red, 1), _mm512_extracti64x4_epi64(green, 1),
                    _mm512_extracti64x4_epi64(blue, 1));
    return _mm512_inserti64x4(_mm512_zextsi256_si512(low), high, 1);
}

// Bytes 0 to 2 of each pixel take the grey value, byte 3 keeps its own.
__m512i withGrey(__m512i pixels, __m512i greys)
{
    const __m512i spread = _mm512_set4_epi32(0x0c0c0c0c, 0x08080808, 0x04040404, 0);
    return _mm512_mask_shuffle_epi8(pixels, 0x7777777777777777ull, greys, spread);
}

// First pass: the integer quotient converts the pixels in lanes, except
// those at an exact half, which stay as they are. Returns whether any did.
bool grayByQuotient(unsigned char *at, __mmask16 lanes)
{
    const __m512i pixels = _mm512_maskz_loadu_epi32(lanes, at);
    const __m512i scaled = scaledSums(pixels);
    const __mmask16 halves = atHalf(scaled);
    const __m512i converted = withGrey(pixels, _mm512_srli_epi32(scaled, 20));
    _mm512_mask_storeu_epi32(at, lanes & ~halves, converted);
    return (lanes & halves) != 0;
}

// Second pass: the double rule. Pixels the first pass converted are grey,
// and a grey pixel stays the same.
void grayByDoubles(unsigned char *at, __mmask16 lanes)
{
    const __m512i pixels = _mm512_maskz_loadu_epi32(lanes, at);
    _mm512_mask_storeu_epi32(at, lanes, withGrey(pixels, greysByDoubles(pixels)));
}

} // namespace

void grayRowAvx512(unsigned char *row, std::ptrdiff_t width)
{
    const std::ptrdiff_t x = grayWholeGroups<16>(
        row, width, [](unsigned char *at) { return grayByQuotient(at, 0xffff); },
        [](unsigned char *at) { grayByDoubles(at, 0xffff); });
    if (x < width) {
        // Masked loads and stores touch only the last pixels of the row.
        const __mmask16 rest = __mmask16((1u << (width - x)) - 1);
        if (grayByQuotient(row + x * 4, rest))
            grayByDoubles(row + x * 4, rest);
    }
}

#endif
