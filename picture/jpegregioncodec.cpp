/*
 * Turns a rectangle of a photo's DCT blocks into pixels and back by way of a small JPEG holding
 * only those blocks. jpegAreaViews gives per-component views of the area inside the photo's
 * coefficient arrays. decodeJpegBlocks writes those views out as a small JPEG and decodes it
 * whole. encodeJpegBlocks encodes pixels with the photo's tables and sampling, then reads the
 * resulting coefficients back into the views. A failed step yields an empty byte array, and a
 * libjpeg warning also counts as failure.
 */
#include "picture/jpegregioncodec.h"

#include "picture/jpegblockarrays.h"

#include <cstring>
#include <vector>

namespace {

// Rounds up to a whole multiple of step, e.g. roundUp(13, 2) = 14; step must not be zero.
JDIMENSION roundUp(JDIMENSION value, JDIMENSION step)
{
    return (value + step - 1) / step * step;
}

// The photo's quantisation tables and the sampling of its components.
void copyTablesAndSampling(j_decompress_ptr photo, j_compress_ptr small)
{
    // Only the table slots the photo defines are copied over the writer's; slots the photo lacks
    // keep whatever the writer already holds.
    for (int i = 0; i < NUM_QUANT_TBLS; ++i) {
        if (!photo->quant_tbl_ptrs[i])
            continue;
        if (!small->quant_tbl_ptrs[i])
            small->quant_tbl_ptrs[i] = jpeg_alloc_quant_table(j_common_ptr(small));
        std::memcpy(small->quant_tbl_ptrs[i]->quantval, photo->quant_tbl_ptrs[i]->quantval,
                    sizeof(photo->quant_tbl_ptrs[i]->quantval));
        small->quant_tbl_ptrs[i]->sent_table = FALSE;
    }
    for (int c = 0; c < photo->num_components; ++c) {
        small->comp_info[c].h_samp_factor = photo->comp_info[c].h_samp_factor;
        small->comp_info[c].v_samp_factor = photo->comp_info[c].v_samp_factor;
        small->comp_info[c].quant_tbl_no = photo->comp_info[c].quant_tbl_no;
    }
}

// A JPEG of an area's blocks, written straight from their arrays.
QByteArray blocksAsJpeg(j_decompress_ptr photo, jvirt_barray_ptr *blocks, QSize area)
{
    JpegBlockArrays arrays; // reads the given arrays
    return compressToBytes(qsizetype(area.width()) * area.height(), [&](j_compress_ptr small) {
        arrays.install(j_common_ptr(small));
        // Takes the photo's tables, colour space and sampling; the size set next replaces its
        // dimensions, so the small JPEG's block grid is the area's.
        jpeg_copy_critical_parameters(photo, small);
        small->image_width = JDIMENSION(area.width());
        small->image_height = JDIMENSION(area.height());
        small->write_JFIF_header = FALSE;
        small->write_Adobe_marker = FALSE;
        jpeg_write_coefficients(small, blocks);
        jpeg_finish_compress(small);
    });
}

// Null when libjpeg fails or warns, and also when the output image cannot be allocated, in which
// case the row loop is skipped.
QImage decodeWhole(const QByteArray &jpeg)
{
    JpegErrors errors;
    jpeg_decompress_struct small;
    small.err = errors.install();
    QImage pixels;
    const bool decoded = tryJpeg(errors, [&] {
        jpeg_create_decompress(&small);
        readJpegFrom(&small, jpeg);
        jpeg_read_header(&small, TRUE);
        small.out_color_space = qtPixelBytes;
        jpeg_start_decompress(&small);
        pixels = QImage(int(small.output_width), int(small.output_height), QImage::Format_RGB32);
        if (pixels.isNull())
            return;
        while (small.output_scanline < small.output_height) {
            JSAMPROW row = pixels.scanLine(int(small.output_scanline));
            jpeg_read_scanlines(&small, &row, 1);
        }
        jpeg_finish_decompress(&small);
    });
    jpeg_destroy_decompress(&small);
    return decoded && !errors.sawWarning() ? pixels : QImage();
}

QByteArray pixelsAsJpeg(j_decompress_ptr photo, const QImage &pixels)
{
    return compressToBytes(qsizetype(pixels.width()) * pixels.height(), [&](j_compress_ptr small) {
        small->image_width = JDIMENSION(pixels.width());
        small->image_height = JDIMENSION(pixels.height());
        small->input_components = 4;
        small->in_color_space = qtPixelBytes;
        // Order matters: jpeg_set_defaults installs standard tables and jpeg_set_colorspace resets
        // each component's sampling, so the photo's tables and sampling are copied in only after
        // both.
        jpeg_set_defaults(small);
        jpeg_set_colorspace(small, photo->jpeg_color_space);
        copyTablesAndSampling(photo, small);
        small->dct_method = JDCT_ISLOW;
        small->write_JFIF_header = FALSE;
        small->write_Adobe_marker = FALSE;
        jpeg_start_compress(small, TRUE);
        writeRows(small, pixels);
        jpeg_finish_compress(small);
    });
}

// Decodes a small JPEG's coefficients straight into the given blocks.
bool readInto(j_decompress_ptr photo, jvirt_barray_ptr *blocks, const QByteArray &jpeg)
{
    // One place per component, at block (0, 0) of each given array, so the small JPEG's top-left
    // block lands on the area's top-left block.
    std::vector<JpegBlockArrays::Place> places;
    for (int c = 0; c < photo->num_components; ++c)
        places.push_back({blocks[c], 0, 0});
    JpegErrors errors;
    jpeg_decompress_struct small;
    small.err = errors.install();
    JpegBlockArrays arrays;
    arrays.viewInstead(std::move(places));
    const bool read = tryJpeg(errors, [&] {
        jpeg_create_decompress(&small);
        arrays.install(j_common_ptr(&small));
        readJpegFrom(&small, jpeg);
        jpeg_read_header(&small, TRUE);
        jpeg_read_coefficients(&small);
        jpeg_finish_decompress(&small);
    });
    jpeg_destroy_decompress(&small);
    // A warning counts as failure even though coefficients may already have been written.
    return read && !errors.sawWarning();
}

} // namespace

QSize jpegMcuSize(j_decompress_ptr photo)
{
    return QSize(photo->max_h_samp_factor * DCTSIZE, photo->max_v_samp_factor * DCTSIZE);
}

// Each axis is rounded up to whole MCUs. In 4:2:0 (maxH 16) with a width of 100, luma with h 2
// gives (200 + 15) / 16 = 13, rounded to 14 blocks; chroma with h 1 gives (100 + 15) / 16 = 7.
QSize jpegAreaBlocks(j_decompress_ptr photo, int component, QSize area)
{
    const jpeg_component_info &info = photo->comp_info[component];
    const JDIMENSION h = JDIMENSION(info.h_samp_factor), v = JDIMENSION(info.v_samp_factor);
    const JDIMENSION maxH = JDIMENSION(photo->max_h_samp_factor) * DCTSIZE;
    const JDIMENSION maxV = JDIMENSION(photo->max_v_samp_factor) * DCTSIZE;
    const JDIMENSION across = (JDIMENSION(area.width()) * h + maxH - 1) / maxH;
    const JDIMENSION down = (JDIMENSION(area.height()) * v + maxV - 1) / maxV;
    return QSize(int(roundUp(across, h)), int(roundUp(down, v)));
}

std::vector<jvirt_barray_ptr> jpegAreaViews(j_decompress_ptr photo, jvirt_barray_ptr *coefficients,
                                            const QRect &area)
{
    std::vector<jvirt_barray_ptr> views;
    const QSize mcu = jpegMcuSize(photo);
    for (int c = 0; c < photo->num_components; ++c) {
        const jpeg_component_info &info = photo->comp_info[c];
        // The area's origin in MCUs times the component's sampling factor: x 32 in a 4:2:0 photo
        // is MCU 2, so luma starts at block column 4 and chroma at column 2.
        const JpegBlockArrays::Place place{
            coefficients[c], JDIMENSION(area.x() / mcu.width() * info.h_samp_factor),
            JDIMENSION(area.y() / mcu.height() * info.v_samp_factor)};
        const QSize blocks = jpegAreaBlocks(photo, c, area.size());
        views.push_back(JpegBlockArrays::view(
            j_common_ptr(photo), place, JDIMENSION(blocks.width()), JDIMENSION(blocks.height())));
        // One view that does not fit discards every view made so far.
        if (!views.back())
            return {};
    }
    return views;
}

QImage decodeJpegBlocks(j_decompress_ptr photo, jvirt_barray_ptr *blocks, QSize area)
{
    const QByteArray jpeg = blocksAsJpeg(photo, blocks, area);
    return jpeg.isEmpty() ? QImage() : decodeWhole(jpeg);
}

bool encodeJpegBlocks(j_decompress_ptr photo, jvirt_barray_ptr *blocks, const QImage &pixels)
{
    const QByteArray jpeg = pixelsAsJpeg(photo, pixels);
    // The blocks are written only once encoding has produced bytes.
    return !jpeg.isEmpty() && readInto(photo, blocks, jpeg);
}
