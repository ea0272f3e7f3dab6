// AVX2 path of the grey conversion, eight pixels at a time. Compiled with
// -mavx2 (picture.cmake); gray.cpp calls it only on CPUs that have AVX2.
#include "picture/gray_rows.h"
#include "picture/graychunks.h"

#if defined(MORVANE_GRAY_AVX2)
#if !defined(__AVX2__)
#error "gray_avx2.cpp needs -mavx2"
#endif

#include <immintrin.h>

namespace {

// (39 red + 50 green + 11 blue + 50) * 10486 in each 32-bit lane: the grey
// value in bits 20 and up, see grayRowScalar.
__m256i scaledSums(__m256i pixels)
{
    const __m256i weights = _mm256_set1_epi32(0x0027320b); // bytes 11, 50, 39, 0
    const __m256i pairs = _mm256_maddubs_epi16(pixels, weights);
    const __m256i sums = _mm256_madd_epi16(pairs, _mm256_set1_epi16(10486));
    return _mm256_add_epi32(sums, _mm256_set1_epi32(50 * 10486));
}

__m256i atHalf(__m256i scaled)
{
    const __m256i fraction = _mm256_and_si256(scaled, _mm256_set1_epi32(0xfffff));
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(10486), fraction);
}

// The double rule for four pixels: separate multiplies and adds, then
// rounding to nearest even.
__m128i roundedSums(__m128i red, __m128i green, __m128i blue)
{
    const __m256d redPart = _mm256_mul_pd(_mm256_cvtepi32_pd(red), _mm256_set1_pd(0.39));
    const __m256d greenPart = _mm256_mul_pd(_mm256_cvtepi32_pd(green), _mm256_set1_pd(0.5));
    const __m256d bluePart = _mm256_mul_pd(_mm256_cvtepi32_pd(blue), _mm256_set1_pd(0.11));
    const __m256d sum = _mm256_add_pd(_mm256_add_pd(redPart, greenPart), bluePart);
    return _mm256_cvtpd_epi32(_mm256_round_pd(sum, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC));
}

__m256i greysByDoubles(__m256i pixels)
{
    const __m256i byteMask = _mm256_set1_epi32(0xff);
    const __m256i red = _mm256_and_si256(_mm256_srli_epi32(pixels, 16), byteMask);
    const __m256i green = _mm256_and_si256(_mm256_srli_epi32(pixels, 8), byteMask);
    const __m256i blue = _mm256_and_si256(pixels, byteMask);
    const __m128i low = roundedSums(_mm256_castsi256_si128(red), _mm256_castsi256_si128(green),
                                    _mm256_castsi256_si128(blue));
    const __m128i high =
        roundedSums(_mm256_extracti128_si256(red, 1), _mm256_extracti128_si256(green, 1),
                    _mm256_extracti128_si256(blue, 1));
    return _mm256_inserti128_si256(_mm256_zextsi128_si256(low), high, 1);
}

// Bytes 0 to 2 of each pixel take the grey value, byte 3 keeps its own.
__m256i withGrey(__m256i pixels, __m256i greys)
{
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1,
                                            0, 0, 0, -1, 4, 4, 4, -1, 8, 8, 8, -1, 12, 12, 12, -1);
    const __m256i fourth = _mm256_and_si256(pixels, _mm256_set1_epi32(int(0xff000000u)));
    return _mm256_or_si256(fourth, _mm256_shuffle_epi8(greys, spread));
}

// First pass: the integer quotient converts the eight pixels, except those
// at an exact half, which stay as they are. Returns whether any did.
bool grayByQuotient(unsigned char *at)
{
    __m256i *const pixelsAt = reinterpret_cast<__m256i *>(at);
    const __m256i pixels = _mm256_loadu_si256(pixelsAt);
    const __m256i scaled = scaledSums(pixels);
    const __m256i halves = atHalf(scaled);
    const __m256i converted = withGrey(pixels, _mm256_srli_epi32(scaled, 20));
    _mm256_storeu_si256(pixelsAt, _mm256_blendv_epi8(converted, pixels, halves));
    return !_mm256_testz_si256(halves, halves);
}

// Second pass: the double rule. Pixels the first pass converted are grey,
// and a grey pixel stays the same.
void grayByDoubles(unsigned char *at)
{
    __m256i *const pixelsAt = reinterpret_cast<__m256i *>(at);
    const __m256i pixels = _mm256_loadu_si256(pixelsAt);
    _mm256_storeu_si256(pixelsAt, withGrey(pixels, greysByDoubles(pixels)));
}

} // namespace

void grayRowAvx2(unsigned char *row, std::ptrdiff_t width)
{
    const std::ptrdiff_t x = grayWholeGroups<8>(
        row, width, [](unsigned char *at) { return grayByQuotient(at); },
        [](unsigned char *at) { grayByDoubles(at); });
    grayRowScalar(row + x * 4, width - x);
}

#endif
