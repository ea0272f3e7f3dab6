#include "picture/pngdecoder.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <png.h>

#include "picture/picturememory.h"

namespace {

void readFromDevice(png_structp png, png_bytep data, png_size_t length)
{
    auto *device = static_cast<QIODevice *>(png_get_io_ptr(png));
    if (device->read(reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
        png_error(png, "Read Error");
}

// libpng reports through these; the decoder says what happened in its own words.
void ignoreWarning(png_structp, png_const_charp) {}
void stopOnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

struct PngLayout
{
    QSize size;
    bool transparent = false; // an alpha channel or a tRNS chunk
    bool interlaced = false;
};

bool readLayout(png_structp png, png_infop info, PngLayout &layout)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX)
        return false;
    layout.size = QSize(int(width), int(height));
    layout.transparent = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) ||
                         png_get_valid(png, info, PNG_INFO_tRNS);
    layout.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    return true;
}

// Opaque pictures go straight into the program's own layout, sparing the
// flattening a second picture-sized buffer.
QImage decodeTarget(const PngLayout &layout)
{
    const QImage::Format format = layout.transparent ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image = allocatePicture(PictureStep::DecodeTarget, layout.size, format);
    // Each pass of an interlaced picture fills only some pixels; if the file
    // ends early, the rest must show black rather than what memory held.
    if (layout.interlaced && !image.isNull())
        image.fill(Qt::black);
    return image;
}

void blackenRowsFrom(QImage &image, int firstRow)
{
    for (int y = qMax(firstRow, 0); y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), image.width(), qRgb(0, 0, 0));
}

struct RowsRead
{
    int rows = 0;
    int passes = 0;
};

// Kept apart from the C++ objects of the caller: a libpng error jumps back
// into this function with longjmp, which must cross no destructor.
bool readRows(png_structp png, png_infop info, QImage &image, RowsRead &done)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Every colour type and depth becomes 8-bit red, green, blue and alpha:
    // palettes and grey expanded, a tRNS key turned into transparency,
    // 16-bit samples rounded to 8 bits, opaque alpha added where none is.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    png_set_bgr(png); // blue, green, red, alpha in memory: Format_ARGB32 on this machine
#else
    png_set_swap_alpha(png); // alpha, red, green, blue in memory
#endif
    done.passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(image.width()) * 4)
        png_error(png, "unexpected row layout");
    for (int pass = 0; pass < done.passes; ++pass) {
        for (int y = 0; y < image.height(); ++y) {
            png_read_row(png, image.scanLine(y), nullptr);
            ++done.rows;
        }
    }
    png_read_end(png, nullptr);
    return true;
}

// A chunk may claim up to 2 GiB, and libpng allocates and clears what a
// text chunk claims before it reads a byte of it: 57 bytes of file could
// cost a gigabyte and seconds. The decoder uses only the header, palette,
// transparency and pixels, so text, calibration, suggested palettes and
// EXIF data (which libpng allocates whole, unchecked) are passed over as
// they are read, and every other chunk kept in memory may
// take no more than the largest colour profile a camera writes.
void limitChunks(png_structp png)
{
    constexpr png_uint_32 longestSide = png_uint_32(maxPicturePixels); // the other may be 1
    constexpr png_alloc_size_t largestKeptChunk = 8 * 1024 * 1024;
    constexpr png_uint_32 mostKeptChunks = 128;
    static const png_byte skipped[] = "tEXt\0zTXt\0iTXt\0pCAL\0sCAL\0sPLT\0eXIf";
    png_set_user_limits(png, longestSide, longestSide);
    png_set_chunk_malloc_max(png, largestKeptChunk);
    png_set_chunk_cache_max(png, mostKeptChunks);
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, skipped, int(sizeof skipped / 5));
}

} // namespace

LoadedPicture decodePng(QIODevice &device)
{
    LoadedPicture result;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, stopOnError, ignoreWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return LoadedPicture::outOfMemory();
    }
    png_set_read_fn(png, &device, readFromDevice);
    limitChunks(png);
    PngLayout layout;
    if (readLayout(png, info, layout))
        result.image = decodeTarget(layout);
    RowsRead done;
    if (!result.image.isNull() && !readRows(png, info, result.image, done)) {
        result.warning = incompletePictureWarning();
        if (!layout.interlaced)
            blackenRowsFrom(result.image, done.rows);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (layout.size.isValid() && result.image.isNull())
        return LoadedPicture::outOfMemory();
    if (!layout.size.isValid() || done.rows == 0)
        return LoadedPicture::failure(damagedPictureError());
    return result;
}
