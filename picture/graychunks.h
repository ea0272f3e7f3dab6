#pragma once

#include <cstddef>

// The two-pass walk over a row shared by the vector paths. Branching to the
// double rule right away would mispredict on a good share of a photograph's
// groups; converting a chunk held in the L1 cache first and then revisiting
// only the groups that left pixels at an exact half does not.
//
// byQuotient converts one group of groupPixels pixels and returns whether it
// left any pixel for the double rule; byDoubles applies the double rule to
// such a group. Each vector file passes its own lambdas, so every
// instantiation belongs to that file alone and is compiled for its
// instruction set only. Returns the first pixel after the whole groups.
template <std::ptrdiff_t groupPixels, typename ByQuotient, typename ByDoubles>
std::ptrdiff_t grayWholeGroups(unsigned char *row, std::ptrdiff_t width, ByQuotient byQuotient,
                               ByDoubles byDoubles)
{
    constexpr std::ptrdiff_t chunkPixels = 1024;
    unsigned char *left[chunkPixels / groupPixels];
    std::ptrdiff_t x = 0;
    while (width - x >= groupPixels) {
        const std::ptrdiff_t end =
            width - x < chunkPixels ? width - (groupPixels - 1) : x + chunkPixels;
        int count = 0;
        for (; x < end; x += groupPixels) {
            left[count] = row + x * 4;
            count += byQuotient(row + x * 4);
        }
        for (int i = 0; i < count; ++i)
            byDoubles(left[i]);
    }
    return x;
}
