#include "picture/jpegcaptionpatch.h"

#include "picture/jpegblockarrays.h"
#include "picture/jpeglibrary.h"
#include "picture/jpegregioncodec.h"
#include "picture/jpegscan.h"
#include "picture/ownhuffmantables.h"
#include "picture/pictureloader.h"
#include "picture/pictureorientation.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <cstring>

namespace {

// Why the frame header alone rules this way out, or nothing.
QString frameRefusal(const JpegFrame &frame)
{
    if (frame.marker == 0)
        return QCoreApplication::translate("Picture", "没有找到 JPEG 的帧头");
    if (frame.marker == 0xC3 || frame.marker == 0xC7 || frame.marker == 0xCB ||
        frame.marker == 0xCF)
        return QCoreApplication::translate("Picture", "这是无损压缩的 JPEG");
    if (frame.marker >= 0xC9)
        return QCoreApplication::translate("Picture", "这张 JPEG 用的是算术编码");
    if (frame.precision != 8)
        return QCoreApplication::translate("Picture", "这是每个样本 %1 位的 JPEG")
            .arg(frame.precision);
    return {};
}

// A progressive JPEG may hold thousands of scans, each a pass over the
// whole photo (see maxJpegScans): reading stops past the limit, and the
// whole decode refuses the file as it always has.
struct ScanLimit : jpeg_progress_mgr
{
    bool exceeded = false;

    ScanLimit() : jpeg_progress_mgr{} { progress_monitor = check; }

    static void check(j_common_ptr info)
    {
        if (!info->is_decompressor ||
            reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= maxJpegScans)
            return;
        static_cast<ScanLimit *>(info->progress)->exceeded = true;
        (*info->err->error_exit)(info);
    }
};

QImageIOHandler::Transformations qtOrientation(const QByteArray &jpeg)
{
    QByteArray shared = jpeg;
    QBuffer device(&shared);
    device.open(QIODevice::ReadOnly);
    QImageReader reader(&device, "jpeg");
    return reader.transformation();
}

// Rounded out to whole MCUs, but not past the picture's right and bottom edges.
QRect onMcuGrid(const QRect &area, QSize mcu, QSize picture)
{
    const int left = area.left() / mcu.width() * mcu.width();
    const int top = area.top() / mcu.height() * mcu.height();
    const int right = std::min(picture.width(), (area.right() / mcu.width() + 1) * mcu.width());
    const int bottom =
        std::min(picture.height(), (area.bottom() / mcu.height() + 1) * mcu.height());
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int mcusIn(const QRect &area, QSize mcu)
{
    if (area.isEmpty())
        return 0;
    return ((area.width() + mcu.width() - 1) / mcu.width()) *
           ((area.height() + mcu.height() - 1) / mcu.height());
}

bool allGrey(const QImage &part)
{
    for (int y = 0; y < part.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(part.constScanLine(y));
        for (int x = 0; x < part.width(); ++x)
            if (qRed(row[x]) != qGreen(row[x]) || qGreen(row[x]) != qBlue(row[x]))
                return false;
    }
    return true;
}

bool sameTable(const JHUFF_TBL *a, const JHUFF_TBL *b)
{
    if (!a || !b)
        return a == b;
    int symbols = 0;
    for (int i = 1; i <= 16; ++i)
        symbols += a->bits[i];
    return std::memcmp(a->bits, b->bits, sizeof(a->bits)) == 0 &&
           std::memcmp(a->huffval, b->huffval, size_t(std::min(symbols, 256))) == 0;
}

// Whether the photo's Huffman tables were made for it rather than taken
// from the standard's examples, which the writer starts with: a photo whose
// encoder optimised its tables is written with optimised ones again, and one
// with the standard tables keeps them, so neither grows or shrinks much.
bool hasOptimisedTables(j_decompress_ptr photo, j_compress_ptr standard)
{
    for (int c = 0; c < photo->num_components; ++c) {
        const int slot = c == 0 ? 0 : 1;
        const jpeg_component_info &info = photo->comp_info[c];
        if (!sameTable(photo->dc_huff_tbl_ptrs[info.dc_tbl_no], standard->dc_huff_tbl_ptrs[slot]) ||
            !sameTable(photo->ac_huff_tbl_ptrs[info.ac_tbl_no], standard->ac_huff_tbl_ptrs[slot]))
            return true;
    }
    return false;
}

std::vector<JpegSegment> savedSegments(j_decompress_ptr photo)
{
    std::vector<JpegSegment> segments;
    for (jpeg_saved_marker_ptr m = photo->marker_list; m; m = m->next)
        segments.push_back({int(m->marker), QByteArray(reinterpret_cast<const char *>(m->data),
                                                       qsizetype(m->data_length))});
    return segments;
}

// One photo on its way through: its coefficients read, the caption's blocks
// replaced, the file written. Each step says why it could not be done.
class PhotoPatch
{
public:
    explicit PhotoPatch(const QByteArray &jpeg) : m_jpeg(jpeg) { m_photo.err = m_errors.install(); }
    ~PhotoPatch()
    {
        if (m_created)
            jpeg_destroy_decompress(&m_photo);
    }
    PhotoPatch(const PhotoPatch &) = delete;
    PhotoPatch &operator=(const PhotoPatch &) = delete;

    QString readCoefficients();
    QString drawCaption(const PhotoCaption &caption, CaptionedPhoto &result);
    QString write(MetadataKept kept, CaptionedPhoto &result);

private:
    QString colourRefusal() const;
    void chooseTables(j_compress_ptr copy);

    const QByteArray &m_jpeg;
    JpegErrors m_errors;
    ScanLimit m_scanLimit;
    jpeg_decompress_struct m_photo{};
    JpegBlockArrays m_arrays;
    jvirt_barray_ptr *m_coefficients = nullptr;
    QRect m_changed; // the blocks encoded again, in stored pixels
    bool m_created = false;
};

QString PhotoPatch::colourRefusal() const
{
    if (m_photo.jpeg_color_space == JCS_CMYK || m_photo.jpeg_color_space == JCS_YCCK)
        return QCoreApplication::translate("Picture", "这是 CMYK 的 JPEG");
    const bool grey = m_photo.num_components == 1 && m_photo.jpeg_color_space == JCS_GRAYSCALE;
    const bool colour = m_photo.num_components == 3 && m_photo.jpeg_color_space == JCS_YCbCr;
    if (!grey && !colour)
        return QCoreApplication::translate("Picture",
                                           "这种颜色空间的 JPEG 不能只重新编码文字下的部分");
    return {};
}

QString PhotoPatch::readCoefficients()
{
    bool headerRead = false;
    const bool read = tryJpeg(m_errors, [&] {
        jpeg_create_decompress(&m_photo);
        m_created = true;
        m_photo.progress = &m_scanLimit;
        m_arrays.install(j_common_ptr(&m_photo));
        for (int marker = JPEG_APP0; marker <= JPEG_APP0 + 15; ++marker)
            jpeg_save_markers(&m_photo, marker, 0xFFFF);
        jpeg_save_markers(&m_photo, JPEG_COM, 0xFFFF);
        readJpegFrom(&m_photo, m_jpeg);
        jpeg_read_header(&m_photo, TRUE);
        headerRead = true;
    });
    if (!read || !headerRead)
        return QCoreApplication::translate("Picture", "无法读取 JPEG 的文件头");
    if (!pictureSizeRefusal(QSize(int(m_photo.image_width), int(m_photo.image_height))).isEmpty())
        return QCoreApplication::translate("Picture", "图片太大");
    const QString refusal = colourRefusal();
    if (!refusal.isEmpty())
        return refusal;
    if (!tryJpeg(m_errors, [&] { m_coefficients = jpeg_read_coefficients(&m_photo); }) ||
        !m_coefficients)
        return m_scanLimit.exceeded
                   ? QCoreApplication::translate("Picture", "这张 JPEG 的扫描层数太多")
                   : QCoreApplication::translate("Picture", "无法读取这张 JPEG 的 DCT 系数");
    if (m_errors.sawWarning())
        return QCoreApplication::translate("Picture", "JPEG 数据不完整或已损坏");
    return {};
}

QString PhotoPatch::drawCaption(const PhotoCaption &caption, CaptionedPhoto &result)
{
    const QSize stored(int(m_photo.image_width), int(m_photo.image_height));
    const QSize mcu = jpegMcuSize(&m_photo);
    const PictureOrientation orientation(qtOrientation(m_jpeg), stored);
    result.uprightSize = orientation.uprightSize();
    result.totalMcus = mcusIn(QRect(QPoint(), stored), mcu);
    const QRect upright = caption.area(result.uprightSize) & QRect(QPoint(), result.uprightSize);
    if (upright.isEmpty())
        return {};
    const QRect area = onMcuGrid(orientation.toStored(upright), mcu, stored);
    result.encodedMcus = mcusIn(area, mcu);
    if (qint64(area.width()) * area.height() * 2 > qint64(stored.width()) * stored.height())
        return QCoreApplication::translate("Picture", "文字盖住了图片的一半以上");
    const QRect around = area.adjusted(-mcu.width(), -mcu.height(), mcu.width(), mcu.height()) &
                         QRect(QPoint(), stored);
    const QImage pixels = decodeJpegArea(&m_photo, m_coefficients, around, area);
    if (pixels.isNull())
        return QCoreApplication::translate("Picture", "无法解码文字下的部分");
    QImage part = orientation.upright(pixels);
    const QRect partArea = orientation.toUpright(area);
    caption.paint(part, partArea.topLeft(), result.uprightSize);
    const QImage drawn = orientation.stored(part);
    if (m_photo.num_components == 1 && !allGrey(drawn))
        return QCoreApplication::translate("Picture", "黑白的 JPEG 放不下彩色的文字");
    if (drawn.isNull() || !encodeJpegArea(&m_photo, m_coefficients, area, drawn))
        return QCoreApplication::translate("Picture", "无法重新编码文字下的部分");
    m_changed = area;
    return {};
}

// The photo's own tables where it was read in one sequential scan (see
// useOwnTables), so the file keeps its size and is written in one pass.
// Otherwise tables optimised for the new file where the photo had
// optimised ones (a progressive file always has), the standard ones where
// it had those.
void PhotoPatch::chooseTables(j_compress_ptr copy)
{
    if (m_photo.progressive_mode)
        jpeg_simple_progression(copy);
    else if (!useOwnTables(&m_photo, copy))
        copy->optimize_coding = hasOptimisedTables(&m_photo, copy);
}

QString PhotoPatch::write(MetadataKept kept, CaptionedPhoto &result)
{
    const std::vector<JpegSegment> segments = segmentsForKeptPhoto(savedSegments(&m_photo), kept);
    JpegErrors errors;
    jpeg_compress_struct copy{};
    copy.err = errors.install();
    JpegBlockArrays arrays; // only reads the photo's arrays
    JpegByteDestination destination;
    const bool written = tryJpeg(errors, [&] {
        jpeg_create_compress(&copy);
        arrays.install(j_common_ptr(&copy));
        destination.install(&copy, m_jpeg.size() + m_jpeg.size() / 16);
        jpeg_copy_critical_parameters(&m_photo, &copy);
        // Every segment of the photo is written below as it was, JFIF and Adobe's included.
        copy.write_JFIF_header = FALSE;
        copy.write_Adobe_marker = FALSE;
        copy.restart_interval = m_photo.restart_interval;
        chooseTables(&copy);
        jpeg_write_coefficients(&copy, m_coefficients);
        for (size_t i = 0; i < segments.size(); ++i)
            jpeg_write_marker(&copy, segments[i].marker,
                              reinterpret_cast<const JOCTET *>(segments[i].body.constData()),
                              unsigned(segments[i].body.size()));
        jpeg_finish_compress(&copy);
    });
    jpeg_destroy_compress(&copy);
    if (!written)
        return QCoreApplication::translate("Picture", "无法写出 JPEG");
    result.bytes = destination.take();
    return {};
}

} // namespace

CaptionedPhoto captionKeepingPhoto(const QByteArray &jpeg, const PhotoCaption &caption,
                                   MetadataKept kept)
{
    CaptionedPhoto result;
    result.fallBack = frameRefusal(jpegFrame(jpeg));
    if (!result.fallBack.isEmpty())
        return result;
    PhotoPatch patch(jpeg);
    result.fallBack = patch.readCoefficients();
    if (result.fallBack.isEmpty())
        result.fallBack = patch.drawCaption(caption, result);
    if (result.fallBack.isEmpty())
        result.fallBack = patch.write(kept, result);
    if (!result.fallBack.isEmpty())
        result.bytes.clear();
    return result;
}
