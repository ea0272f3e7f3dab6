/*
 * Chooses a row converter by what this build compiled in and what the CPU reports, then applies it
 * to raw rows or to a QImage. grayImage first makes the pixels its own or converts them to RGB32,
 * then passes them to grayRows. grayRows resolves the path through rowConverter and converts the
 * whole image either in one run or row by row. supportedGrayPaths keeps enum order, slowest first,
 * which bestGrayPath relies on.
 */
#include "picture/gray.h"
#include "picture/gray_rows.h"

#include <cfloat>
#include <cmath>

quint8 grayReference(quint8 red, quint8 green, quint8 blue)
{
#if FLT_EVAL_METHOD != 0
    // Where the FPU keeps extra precision, every step must be stored as a double.
    volatile double product = double(red) * 0.39;
    volatile double sum = product + double(green) * 0.5;
    product = double(blue) * 0.11;
    sum = sum + product;
#else
    const double sum = ((double(red) * 0.39) + (double(green) * 0.5)) + (double(blue) * 0.11);
#endif
    // The default rounding mode rounds to nearest, an exact half to even.
    return quint8(std::nearbyint(sum));
}

namespace {

// True only for paths compiled into this build that the CPU reports; __builtin_cpu_init is called
// before each query.
bool cpuRuns(GrayPath path)
{
    switch (path) {
    case GrayPath::Reference:
    case GrayPath::Scalar:
        return true;
    case GrayPath::Sse2:
#if defined(MORVANE_GRAY_SSE2)
        return true;
#else
        return false;
#endif
    case GrayPath::Avx2:
#if defined(MORVANE_GRAY_AVX2)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2");
#else
        return false;
#endif
    case GrayPath::Avx512:
#if defined(MORVANE_GRAY_AVX512)
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
#else
        return false;
#endif
    }
    return false;
}

using RowConverter = void (*)(unsigned char *, std::ptrdiff_t);

RowConverter rowConverter(GrayPath path)
{
    // A path the CPU cannot run falls back to the fastest one that it can, so a caller may ask for
    // any path.
    if (!cpuRuns(path))
        path = bestGrayPath();
    switch (path) {
    case GrayPath::Reference:
        return grayRowReference;
#if defined(MORVANE_GRAY_SSE2)
    case GrayPath::Sse2:
        return grayRowSse2;
#endif
#if defined(MORVANE_GRAY_AVX2)
    case GrayPath::Avx2:
        return grayRowAvx2;
#endif
#if defined(MORVANE_GRAY_AVX512)
    case GrayPath::Avx512:
        return grayRowAvx512;
#endif
    default:
        return grayRowScalar;
    }
}

} // namespace

std::vector<GrayPath> supportedGrayPaths()
{
    std::vector<GrayPath> paths;
    for (GrayPath path : {GrayPath::Reference, GrayPath::Scalar, GrayPath::Sse2, GrayPath::Avx2,
                          GrayPath::Avx512}) {
        if (cpuRuns(path))
            paths.push_back(path);
    }
    return paths;
}

GrayPath bestGrayPath()
{
    // Computed once, on the first call. Reference and Scalar always run, so the list is never
    // empty and back() is the fastest path.
    static const GrayPath best = supportedGrayPaths().back();
    return best;
}

void grayRows(uchar *bits, qsizetype width, qsizetype height, qsizetype bytesPerLine, GrayPath path)
{
    // A zero or negative size converts nothing and keeps width * height from giving a bad count.
    if (width <= 0 || height <= 0)
        return;
    const RowConverter convert = rowConverter(path);
    // Rows with no padding form one run, so the converter is called once. For example, an image
    // 100 pixels wide at 400 bytes per line is 100 * height pixels in a single call.
    if (bytesPerLine == width * 4) {
        convert(bits, width * height);
        return;
    }
    for (qsizetype y = 0; y < height; ++y)
        convert(bits + y * bytesPerLine, width);
}

PictureError grayImage(QImage &image)
{
    if (image.isNull())
        return PictureError::None;
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        // These formats are converted in place after shared pixels are detached; if that fails,
        // the image is untouched.
        if (!ownPixels(PictureStep::Grey, image))
            return PictureError::OutOfMemory;
        break;
    default: {
        // The copy replaces the image only when the conversion succeeded, so a failure leaves the
        // original.
        QImage converted = convertPicture(PictureStep::Grey, image, QImage::Format_RGB32);
        if (converted.isNull())
            return PictureError::OutOfMemory;
        image = std::move(converted);
    }
    }
    grayRows(image.bits(), image.width(), image.height(), image.bytesPerLine());
    return PictureError::None;
}

const char *grayPathName(GrayPath path)
{
    switch (path) {
    case GrayPath::Reference:
        return "Reference";
    case GrayPath::Scalar:
        return "Scalar";
    case GrayPath::Sse2:
        return "Sse2";
    case GrayPath::Avx2:
        return "Avx2";
    case GrayPath::Avx512:
        return "Avx512";
    }
    return "Unknown";
}
