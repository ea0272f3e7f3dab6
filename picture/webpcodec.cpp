/*
 * Decodes WebP files into ARGB32 QImages and encodes QImages as WebP through libwebp. decodeWebp
 * checks the header's size against pictureSizeRefusal before allocating anything. It then hands a
 * still picture to decodeInto and an animation to decodeFirstFrame. On both paths a bitstream cut
 * short keeps the rows it held, the rest turn black and a warning is added. encodeWebp converts
 * the image to ARGB32, collects the encoder's output in a memory writer and copies it into a
 * QByteArray; on failure it gives an empty array and an error text.
 */
#include "picture/webpcodec.h"

#include "picture/picturememory.h"

#include <QCoreApplication>
#include <QtEndian>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace {

// QImage's 32-bit pixels are one word each, so in memory they are B, G, R,
// A on every machine this program is built for.
static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "WebP pixels are handed over in BGRA order");
constexpr WEBP_CSP_MODE argbMode = MODE_BGRA;

// Decodes one still WebP bitstream (a whole file, or a frame of an
// animation) into the given image, incrementally, so a bitstream cut short
// still gives the rows it holds. The number of rows decoded, -1 when none
// could be.
int decodeInto(const uint8_t *data, size_t size, QImage &target)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return -1;
    config.output.colorspace = argbMode;
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = target.bits();
    config.output.u.RGBA.stride = int(target.bytesPerLine());
    config.output.u.RGBA.size = size_t(target.sizeInBytes());
    // The decoder writes straight into target's own pixels, using its stride and size, so callers
    // pass an image already sized to the bitstream.
    WebPIDecoder *decoder = WebPIDecode(nullptr, 0, &config);
    if (!decoder)
        return -1;
    // All the data goes in one update. OK means every row arrived; SUSPENDED means the data ran
    // out and the rows decoded so far count; any other status gives -1.
    const VP8StatusCode status = WebPIUpdate(decoder, data, size);
    int rows = -1;
    if (status == VP8_STATUS_OK) {
        rows = target.height();
    } else if (status == VP8_STATUS_SUSPENDED) {
        int lastRow = 0;
        if (WebPIDecGetRGB(decoder, &lastRow, nullptr, nullptr, nullptr))
            rows = lastRow;
    }
    WebPIDelete(decoder);
    WebPFreeDecBuffer(&config.output);
    return rows;
}

// Rows a bitstream cut short never reached are black, not left over memory.
void blackenRowsFrom(QImage &image, int row)
{
    // A row of -1 from a failed decode blackens the whole image.
    for (int y = std::max(row, 0); y < image.height(); ++y)
        std::fill_n(reinterpret_cast<QRgb *>(image.scanLine(y)), image.width(), qRgb(0, 0, 0));
}

QString tooLargeForWebp(const QSize &size)
{
    return QCoreApplication::translate("Picture",
                                       "图片太大（%1 × %2 像素），WebP 图片每边最多 %3 像素")
        .arg(size.width())
        .arg(size.height())
        .arg(largestWebpSide);
}

// The first frame of an animation, placed on the animation's canvas; what
// the frame does not cover is transparent.
LoadedPicture decodeFirstFrame(const QByteArray &data, const QSize &canvas)
{
    WebPData bytes{reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size())};
    WebPDemuxState state = WEBP_DEMUX_PARSING_HEADER;
    // Partial demuxing still gives a demuxer for a file cut short, so its first frame can be
    // decoded as far as it goes.
    WebPDemuxer *demux = WebPDemuxPartial(&bytes, &state);
    if (!demux)
        return LoadedPicture::failure(damagedPictureError());
    LoadedPicture result;
    WebPIterator frame;
    // Frame numbers start at 1, so this is the first frame.
    if (WebPDemuxGetFrame(demux, 1, &frame)) {
        const QRect placed(frame.x_offset, frame.y_offset, frame.width, frame.height);
        // A frame reaching outside the canvas is treated as damage rather than clipped.
        if (QRect(QPoint(), canvas).contains(placed)) {
            result.image =
                allocatePicture(PictureStep::DecodeTarget, canvas, QImage::Format_ARGB32);
            // The frame buffer is allocated only when the canvas was; either one failing reports
            // out of memory.
            QImage pixels = result.image.isNull()
                                ? QImage()
                                : allocatePicture(PictureStep::DecodeTarget, placed.size(),
                                                  QImage::Format_ARGB32);
            if (!pixels.isNull()) {
                result.image.fill(Qt::transparent);
                const int rows = decodeInto(frame.fragment.bytes, frame.fragment.size, pixels);
                if (rows <= 0) {
                    result = LoadedPicture::failure(damagedPictureError());
                } else {
                    if (rows < pixels.height() || !frame.complete) {
                        blackenRowsFrom(pixels, rows);
                        result.warning = incompletePictureWarning();
                    }
                    // Copies each frame row into the canvas at the frame's offset, 4 bytes per
                    // ARGB32 pixel.
                    for (int y = 0; y < pixels.height(); ++y)
                        std::memcpy(result.image.scanLine(placed.y() + y) + size_t(placed.x()) * 4,
                                    pixels.constScanLine(y), size_t(pixels.width()) * 4);
                }
            } else {
                result = LoadedPicture::outOfMemory();
            }
        } else {
            result = LoadedPicture::failure(damagedPictureError());
        }
        // Every branch assigns result instead of returning, so the iterator and the demuxer are
        // released on every path.
        WebPDemuxReleaseIterator(&frame);
    } else {
        result = LoadedPicture::failure(damagedPictureError());
    }
    WebPDemuxDelete(demux);
    return result;
}

} // namespace

QSize webpSize(const QByteArray &head)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(head.constData()), size_t(head.size()),
                        &features) != VP8_STATUS_OK ||
        features.width <= 0 || features.height <= 0)
        return {};
    return {features.width, features.height};
}

LoadedPicture decodeWebp(const QByteArray &data)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(data.constData()), size_t(data.size()),
                        &features) != VP8_STATUS_OK ||
        features.width <= 0 || features.height <= 0)
        return LoadedPicture::failure(damagedPictureError());
    const QSize size(features.width, features.height);
    // The size is refused before any pixel memory is taken.
    const QString refusal = pictureSizeRefusal(size);
    if (!refusal.isEmpty())
        return LoadedPicture::failure(refusal);
    if (features.has_animation)
        return decodeFirstFrame(data, size);

    LoadedPicture result;
    result.image = allocatePicture(PictureStep::DecodeTarget, size, QImage::Format_ARGB32);
    if (result.image.isNull())
        return LoadedPicture::outOfMemory();
    const int rows = decodeInto(reinterpret_cast<const uint8_t *>(data.constData()),
                                size_t(data.size()), result.image);
    // No row at all counts as damage; some rows give a partial picture with a warning.
    if (rows <= 0)
        return LoadedPicture::failure(damagedPictureError());
    if (rows < size.height()) {
        blackenRowsFrom(result.image, rows);
        result.warning = incompletePictureWarning();
    }
    return result;
}

QByteArray encodeWebp(const QImage &image, const WebpEncoding &encoding, QString *error)
{
    // Stores the reason when the caller asked for one and yields the empty array that every
    // failure returns.
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QByteArray();
    };
    if (image.isNull())
        return fail(QCoreApplication::translate("Picture", "没有图片可以保存"));
    if (image.width() > largestWebpSide || image.height() > largestWebpSide)
        return fail(tooLargeForWebp(image.size()));
    const QImage pixels = convertPicture(PictureStep::Save, image, QImage::Format_ARGB32);
    if (pixels.isNull())
        return fail(QCoreApplication::translate("Picture", "内存不足，图片没有保存"));

    WebPConfig config;
    if (!WebPConfigInit(&config))
        return fail(QCoreApplication::translate("Picture", "WebP 编码器无法启动"));
    config.lossless = encoding.lossless ? 1 : 0;
    // Quality is clamped to 0..100; for lossless the encoder reads it as effort, and it is
    // replaced by 75 below.
    config.quality = float(std::clamp(encoding.quality, 0, 100));
    // Lossless at the default effort; exact colours where alpha is zero are
    // of no use to a composed picture.
    if (encoding.lossless)
        config.quality = 75;
    WebPPicture picture;
    if (!WebPPictureInit(&picture))
        return fail(QCoreApplication::translate("Picture", "WebP 编码器无法启动"));
    picture.use_argb = 1;
    picture.width = pixels.width();
    picture.height = pixels.height();
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &writer;
    const int imported =
        WebPPictureImportBGRA(&picture, pixels.constBits(), int(pixels.bytesPerLine()));
    QByteArray encoded;
    bool ok = imported && WebPEncode(&config, &picture);
    if (ok) {
        try {
            // The output lives in the writer, which is cleared below, so it is copied out; a copy
            // that runs out of memory counts as a failure instead of throwing.
            encoded =
                QByteArray(reinterpret_cast<const char *>(writer.mem), qsizetype(writer.size));
        } catch (const std::bad_alloc &) {
            ok = false;
        }
    }
    // The error code is taken before the picture is freed.
    const WebPEncodingError reason = picture.error_code;
    WebPPictureFree(&picture);
    WebPMemoryWriterClear(&writer);
    if (!ok) {
        // A failed import or either out-of-memory code reports lack of memory; any other failure
        // is reported as a plain encoding failure.
        if (!imported || reason == VP8_ENC_ERROR_OUT_OF_MEMORY ||
            reason == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY)
            return fail(QCoreApplication::translate("Picture", "内存不足，图片没有保存"));
        return fail(QCoreApplication::translate("Picture", "WebP 编码失败"));
    }
    return encoded;
}
