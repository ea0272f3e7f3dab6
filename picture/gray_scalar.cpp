#include "picture/gray.h"
#include "picture/gray_rows.h"

#include <cstring>

namespace {

constexpr std::ptrdiff_t chunkPixels = 256;

// 39 red + 50 green + 11 blue is 100 times the exact weighted sum. Unless that
// sum is a half, it lies at least 0.01 from one, far beyond the rounding error
// of the double sum (below 1e-13), so (that + 50) / 100 is the grey value.
// Times 10486 (just above 2^20 / 100), bits 20 and up hold that quotient for
// every colour, and the bits below are under 10486 exactly where the division
// leaves no remainder: at an exact half. There the double sum may fall on,
// below or above the half, so the double rule decides those colours (about
// one in a hundred). The vector paths compute the same.
bool grayByQuotient(unsigned char *at)
{
    quint32 pixel;
    std::memcpy(&pixel, at, 4);
    const quint32 red = (pixel >> 16) & 0xff, green = (pixel >> 8) & 0xff, blue = pixel & 0xff;
    const quint32 scaled = (39 * red + 50 * green + 11 * blue + 50) * 10486;
    const bool atHalf = (scaled & 0xfffff) < 10486;
    const quint32 converted = (pixel & 0xff000000u) | (scaled >> 20) * 0x010101u;
    pixel = atHalf ? pixel : converted;
    std::memcpy(at, &pixel, 4);
    return atHalf;
}

void grayByDouble(unsigned char *at)
{
    quint32 pixel;
    std::memcpy(&pixel, at, 4);
    const quint32 grey = grayReference(quint8(pixel >> 16), quint8(pixel >> 8), quint8(pixel));
    pixel = (pixel & 0xff000000u) | grey * 0x010101u;
    std::memcpy(at, &pixel, 4);
}

} // namespace

// The first pass has no branch, so compilers vectorize it; the second looks
// at eight marks at a time for the few pixels at a half.
void grayRowScalar(unsigned char *row, std::ptrdiff_t width)
{
    for (std::ptrdiff_t start = 0; start < width; start += chunkPixels) {
        unsigned char *const chunk = row + start * 4;
        const std::ptrdiff_t count = qMin(chunkPixels, width - start);
        unsigned char halves[chunkPixels + 8];
        for (std::ptrdiff_t x = 0; x < count; ++x)
            halves[x] = grayByQuotient(chunk + x * 4);
        std::memset(halves + count, 0, 8);
        for (std::ptrdiff_t x = 0; x < count; x += 8) {
            quint64 eight;
            std::memcpy(&eight, halves + x, 8);
            if (eight == 0)
                continue;
            for (std::ptrdiff_t i = x; i < x + 8; ++i) {
                if (halves[i])
                    grayByDouble(chunk + i * 4);
            }
        }
    }
}

void grayRowReference(unsigned char *row, std::ptrdiff_t width)
{
    for (std::ptrdiff_t x = 0; x < width; ++x)
        grayByDouble(row + x * 4);
}
