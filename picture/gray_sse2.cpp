// SSE2 path of the grey conversion, four pixels at a time. SSE2 is part of
// every x86-64 CPU, so this file needs no extra compiler flags and no check
// at run time; it serves CPUs without AVX2 and compilers without the
// run-time dispatch (MSVC).
#include "picture/gray_rows.h"
#include "picture/graychunks.h"

#if defined(MORVANE_GRAY_SSE2)

#include <emmintrin.h>

namespace {

// 39 red + 50 green + 11 blue + 50 in each 32-bit lane (at most 25550).
__m128i scaledSums(__m128i pixels)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i weights = _mm_setr_epi16(11, 50, 39, 0, 11, 50, 39, 0);
    // Two 32-bit lanes per pixel: 11 blue + 50 green, and 39 red.
    const __m128 low = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpacklo_epi8(pixels, zero), weights));
    const __m128 high = _mm_castsi128_ps(_mm_madd_epi16(_mm_unpackhi_epi8(pixels, zero), weights));
    const __m128i firsts = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0)));
    const __m128i seconds = _mm_castps_si128(_mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1)));
    return _mm_add_epi32(_mm_add_epi32(firsts, seconds), _mm_set1_epi32(50));
}

// The double rule for two pixels: separate multiplies and adds, then
// rounding in the default rounding mode, to nearest even.
__m128i roundedSums(__m128i red, __m128i green, __m128i blue)
{
    const __m128d redPart = _mm_mul_pd(_mm_cvtepi32_pd(red), _mm_set1_pd(0.39));
    const __m128d greenPart = _mm_mul_pd(_mm_cvtepi32_pd(green), _mm_set1_pd(0.5));
    const __m128d bluePart = _mm_mul_pd(_mm_cvtepi32_pd(blue), _mm_set1_pd(0.11));
    return _mm_cvtpd_epi32(_mm_add_pd(_mm_add_pd(redPart, greenPart), bluePart));
}

__m128i greysByDoubles(__m128i pixels)
{
    const __m128i byteMask = _mm_set1_epi32(0xff);
    const __m128i red = _mm_and_si128(_mm_srli_epi32(pixels, 16), byteMask);
    const __m128i green = _mm_and_si128(_mm_srli_epi32(pixels, 8), byteMask);
    const __m128i blue = _mm_and_si128(pixels, byteMask);
    const __m128i low = roundedSums(red, green, blue);
    const __m128i high =
        roundedSums(_mm_srli_si128(red, 8), _mm_srli_si128(green, 8), _mm_srli_si128(blue, 8));
    return _mm_unpacklo_epi64(low, high);
}

// Bytes 0 to 2 of each pixel take the grey value, byte 3 keeps its own.
__m128i withGrey(__m128i pixels, __m128i greys)
{
    const __m128i spread = _mm_or_si128(greys, _mm_slli_epi32(greys, 8));
    const __m128i fourth = _mm_and_si128(pixels, _mm_set1_epi32(int(0xff000000u)));
    return _mm_or_si128(_mm_or_si128(spread, _mm_slli_epi32(greys, 16)), fourth);
}

// First pass: the integer quotient converts the four pixels, except those
// at an exact half, which stay as they are. Returns whether any did.
bool grayByQuotient(unsigned char *at)
{
    __m128i *const pixelsAt = reinterpret_cast<__m128i *>(at);
    const __m128i pixels = _mm_loadu_si128(pixelsAt);
    const __m128i scaled = scaledSums(pixels);
    // (scaled * 10486) >> 20 equals scaled / 100 for scaled up to 25550;
    // the upper 16 bits of each lane are 0 and stay so.
    const __m128i greys = _mm_srli_epi16(_mm_mulhi_epu16(scaled, _mm_set1_epi16(10486)), 4);
    const __m128i halves = _mm_cmpeq_epi32(_mm_mullo_epi16(greys, _mm_set1_epi16(100)), scaled);
    const __m128i converted = withGrey(pixels, greys);
    const __m128i kept =
        _mm_or_si128(_mm_and_si128(halves, pixels), _mm_andnot_si128(halves, converted));
    _mm_storeu_si128(pixelsAt, kept);
    return _mm_movemask_epi8(halves) != 0;
}

// Second pass: the double rule. Pixels the first pass converted are grey,
// and a grey pixel stays the same.
void grayByDoubles(unsigned char *at)
{
    __m128i *const pixelsAt = reinterpret_cast<__m128i *>(at);
    const __m128i pixels = _mm_loadu_si128(pixelsAt);
    _mm_storeu_si128(pixelsAt, withGrey(pixels, greysByDoubles(pixels)));
}

} // namespace

void grayRowSse2(unsigned char *row, std::ptrdiff_t width)
{
    const std::ptrdiff_t x = grayWholeGroups<4>(
        row, width, [](unsigned char *at) { return grayByQuotient(at); },
        [](unsigned char *at) { grayByDoubles(at); });
    grayRowScalar(row + x * 4, width - x);
}

#endif
