/*
 * Holds one JPEG's decompression from header to coefficients and writes a new file from those
 * coefficients. readHeader must come first: it creates the libjpeg object, keeps every APPn and
 * COM segment, and refuses sizes and colour spaces this path cannot handle. readCoefficients then
 * loads all DCT blocks; it is stopped by a scan limit and refuses any input that raised a warning.
 * write copies the photo's parameters onto a fresh compression, picks Huffman tables and writes
 * the coefficients with the given segments. Each step returns a translated message on failure and
 * an empty string on success.
 */
#include "picture/jpegphoto.h"

#include "picture/jpegscan.h"
#include "picture/ownhuffmantables.h"
#include "picture/pictureloader.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstring>

namespace {

bool sameTable(const JHUFF_TBL *a, const JHUFF_TBL *b)
{
    // A missing table matches only another missing table.
    if (!a || !b)
        return a == b;
    int symbols = 0;
    // bits[1..16] count the codes of each length; their sum is how many huffval entries are in
    // use, capped at the array's 256.
    for (int i = 1; i <= 16; ++i)
        symbols += a->bits[i];
    return std::memcmp(a->bits, b->bits, sizeof(a->bits)) == 0 &&
           std::memcmp(a->huffval, b->huffval, size_t(std::min(symbols, 256))) == 0;
}

// Whether the photo's Huffman tables were made for it rather than taken
// from the standard's examples, which the writer starts with.
bool hasOptimisedTables(j_decompress_ptr photo, j_compress_ptr standard)
{
    for (int c = 0; c < photo->num_components; ++c) {
        // As jpeg_set_defaults lays them out, the first component is compared with the luminance
        // tables in slot 0 and every other component with the chrominance tables in slot 1.
        const int slot = c == 0 ? 0 : 1;
        const jpeg_component_info &info = photo->comp_info[c];
        if (!sameTable(photo->dc_huff_tbl_ptrs[info.dc_tbl_no], standard->dc_huff_tbl_ptrs[slot]) ||
            !sameTable(photo->ac_huff_tbl_ptrs[info.ac_tbl_no], standard->ac_huff_tbl_ptrs[slot]))
            return true;
    }
    return false;
}

} // namespace

JpegPhoto::ScanLimit::ScanLimit() : jpeg_progress_mgr{}
{
    progress_monitor = check;
}

void JpegPhoto::ScanLimit::check(j_common_ptr info)
{
    // Runs during decoding. Once libjpeg starts a scan past maxJpegScans, it sets the flag and
    // raises a fatal error. That error jumps back to readCoefficients' tryJpeg, where the flag
    // picks the message.
    if (!info->is_decompressor ||
        reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= maxJpegScans)
        return;
    static_cast<ScanLimit *>(info->progress)->exceeded = true;
    (*info->err->error_exit)(info);
}

JpegPhoto::JpegPhoto(const QByteArray &jpeg) : m_jpeg(jpeg)
{
    // Installed before jpeg_create_decompress runs in readHeader, since libjpeg needs the error
    // manager first.
    m_photo.err = m_errors.install();
}

JpegPhoto::~JpegPhoto()
{
    // m_created is set only after jpeg_create_decompress has returned, so a photo that was never
    // created, or whose creation failed, is not destroyed.
    if (m_created)
        jpeg_destroy_decompress(&m_photo);
}

QSize JpegPhoto::storedSize() const
{
    // Zero by zero until readHeader succeeds.
    return QSize(int(m_photo.image_width), int(m_photo.image_height));
}

QString JpegPhoto::colourRefusal() const
{
    if (m_photo.jpeg_color_space == JCS_CMYK || m_photo.jpeg_color_space == JCS_YCCK)
        return QCoreApplication::translate("Picture", "这是 CMYK 的 JPEG");
    // Only one-component greyscale or three-component YCbCr passes; for example, a three-component
    // file that libjpeg reads as RGB is refused.
    const bool grey = m_photo.num_components == 1 && m_photo.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour = m_photo.num_components == 3 && m_photo.jpeg_color_space == JCS_YCbCr;
    if (!grey && !colour)
        return QCoreApplication::translate("Picture",
                                           "这种颜色空间的 JPEG 不能只重新编码文字下的部分");
    return {};
}

QString JpegPhoto::readHeader()
{
    bool headerRead = false;
    const bool read = tryJpeg(m_errors, [&] {
        jpeg_create_decompress(&m_photo);
        m_created = true;
        // Attached before any data is read, so the scan limit covers every scan.
        m_photo.progress = &m_scanLimit;
        m_arrays.install(j_common_ptr(&m_photo));
        // Every APPn and COM segment is saved whole, with 0xFFFF as the limit, so segments() can
        // give them back for writing.
        for (int marker = JPEG_APP0; marker <= JPEG_APP0 + 15; ++marker)
            jpeg_save_markers(&m_photo, marker, 0xFFFF);
        jpeg_save_markers(&m_photo, JPEG_COM, 0xFFFF);
        readJpegFrom(&m_photo, m_jpeg);
        jpeg_read_header(&m_photo, TRUE);
        headerRead = true;
    });
    if (!read || !headerRead)
        return QCoreApplication::translate("Picture", "无法读取 JPEG 的文件头");
    // The size is checked here, before readCoefficients allocates any blocks.
    if (!pictureSizeRefusal(storedSize()).isEmpty())
        return QCoreApplication::translate("Picture", "图片太大");
    return colourRefusal();
}

QString JpegPhoto::readCoefficients()
{
    // Both a libjpeg error and an exceeded scan limit jump back here; the flag set by
    // ScanLimit::check tells the two apart.
    if (!tryJpeg(m_errors, [&] { m_coefficients = jpeg_read_coefficients(&m_photo); }) ||
        !m_coefficients)
        return m_scanLimit.exceeded
                   ? QCoreApplication::translate("Picture", "这张 JPEG 的扫描层数太多")
                   : QCoreApplication::translate("Picture", "无法读取这张 JPEG 的 DCT 系数");
    // A file cut short still decodes, padded by PieceSource's end marker, but the warning raised
    // there makes it refused here.
    if (m_errors.sawWarning())
        return QCoreApplication::translate("Picture", "JPEG 数据不完整或已损坏");
    return {};
}

std::vector<JpegSegment> JpegPhoto::segments() const
{
    std::vector<JpegSegment> segments;
    // libjpeg keeps saved markers in file order, so the segments come back in that order.
    for (jpeg_saved_marker_ptr m = m_photo.marker_list; m; m = m->next)
        segments.push_back({int(m->marker), QByteArray(reinterpret_cast<const char *>(m->data),
                                                       qsizetype(m->data_length))});
    return segments;
}

// Completed copies of the photo's own tables where it was read in one
// sequential scan (see useOwnTables), so the file keeps its size and is
// written in one pass. Otherwise tables optimised for the new file where
// the photo had optimised ones (a progressive file always has), the
// standard ones where it had those.
void JpegPhoto::chooseTables(j_compress_ptr copy)
{
    // A progressive photo is written progressive again, with libjpeg's simple progression script.
    if (m_photo.progressive_mode)
        jpeg_simple_progression(copy);
    else if (!useOwnTables(&m_photo, copy))
        copy->optimize_coding = hasOptimisedTables(&m_photo, copy);
}

QString JpegPhoto::write(const std::vector<JpegSegment> &segments, QByteArray &out)
{
    // Has its own error manager, so a failure while writing jumps to this tryJpeg rather than to
    // the photo's.
    JpegErrors errors;
    jpeg_compress_struct copy{};
    copy.err = errors.install();
    JpegBlockArrays arrays; // only reads the photo's arrays
    JpegByteDestination destination;
    const bool written = tryJpeg(errors, [&] {
        jpeg_create_compress(&copy);
        arrays.install(j_common_ptr(&copy));
        // Reserves the old size plus a sixteenth, since the new file stays close in size; for
        // example, 170 000 bytes for a 160 000-byte photo.
        destination.install(&copy, m_jpeg.size() + m_jpeg.size() / 16);
        // This resets the compression to defaults, including a zero restart interval, so the
        // interval is copied after it and the tables are chosen after that.
        jpeg_copy_critical_parameters(&m_photo, &copy);
        // Every segment of the photo is written below as it was, JFIF and Adobe's included.
        copy.write_JFIF_header = FALSE;
        copy.write_Adobe_marker = FALSE;
        copy.restart_interval = m_photo.restart_interval;
        chooseTables(&copy);
        jpeg_write_coefficients(&copy, m_coefficients);
        // libjpeg accepts extra markers only after jpeg_write_coefficients and before finishing,
        // so the segments go between the two.
        for (const JpegSegment &segment : segments)
            jpeg_write_marker(&copy, segment.marker,
                              reinterpret_cast<const JOCTET *>(segment.body.constData()),
                              unsigned(segment.body.size()));
        jpeg_finish_compress(&copy);
    });
    // Destroyed on both paths; the output is taken only when writing finished.
    jpeg_destroy_compress(&copy);
    if (!written)
        return QCoreApplication::translate("Picture", "无法写出 JPEG");
    out = destination.take();
    return {};
}
