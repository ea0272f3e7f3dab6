#include "picture/heifdecoder.h"

#include "picture/picturememory.h"

#include <QColorSpace>
#include <QCoreApplication>

#include "picture/heiflibrary.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace {

// Every function here runs after an entry point below found the library loaded.
const HeifLibrary &heif()
{
    return *heifLibrary();
}

QString libraryMissing()
{
    return QCoreApplication::translate("Picture", "无法读取 HEIC 和 AVIF 图片：找不到 libheif 库");
}

struct ContextFree
{
    void operator()(heif_context *context) const { heif().heif_context_free(context); }
};
struct HandleRelease
{
    void operator()(const heif_image_handle *handle) const
    {
        heif().heif_image_handle_release(handle);
    }
};
struct ImageRelease
{
    void operator()(const heif_image *image) const { heif().heif_image_release(image); }
};
struct OptionsFree
{
    void operator()(heif_decoding_options *options) const
    {
        heif().heif_decoding_options_free(options);
    }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<const heif_image_handle, HandleRelease>;
using Image = std::unique_ptr<const heif_image, ImageRelease>;

// No side of an allowed picture is longer than its pixel limit (the other
// side may be 1); libheif refuses larger ones before it allocates.
constexpr int longestSide = 65535;

// The file's boxes read, the primary image found; nothing decoded yet.
struct Primary
{
    Context context;
    Handle handle;
    QSize size;
};

Primary readPrimary(const QByteArray &data)
{
    Primary primary;
    primary.context.reset(heif().heif_context_alloc());
    if (!primary.context)
        return primary;
    heif().heif_context_set_maximum_image_size_limit(primary.context.get(), longestSide);
    if (heif()
            .heif_context_read_from_memory_without_copy(primary.context.get(), data.constData(),
                                                        size_t(data.size()), nullptr)
            .code != heif_error_Ok)
        return primary;
    heif_image_handle *handle = nullptr;
    if (heif().heif_context_get_primary_image_handle(primary.context.get(), &handle).code !=
        heif_error_Ok)
        return primary;
    primary.handle.reset(handle);
    const int width = heif().heif_image_handle_get_width(handle);
    const int height = heif().heif_image_handle_get_height(handle);
    if (width > 0 && height > 0)
        primary.size = QSize(width, height);
    return primary;
}

// A colour description by numbers (nclx) as a colour space; the common
// ones only, others are taken as sRGB, which is what they are shown as anyway.
QColorSpace colourSpaceOf(const heif_color_profile_nclx &nclx)
{
    switch (nclx.color_primaries) {
    case heif_color_primaries_SMPTE_EG_432_1: // Display P3
        return QColorSpace(QColorSpace::DisplayP3);
    case heif_color_primaries_ITU_R_BT_2020_2_and_2100_0:
        return QColorSpace(QPointF(0.3127, 0.3290), QPointF(0.708, 0.292), QPointF(0.170, 0.797),
                           QPointF(0.131, 0.046), QColorSpace::TransferFunction::SRgb);
    default:
        return QColorSpace(QColorSpace::SRgb);
    }
}

QColorSpace colourSpaceOf(const heif_image_handle *handle)
{
    const heif_color_profile_type type = heif().heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_prof || type == heif_color_profile_type_rICC) {
        const size_t size = heif().heif_image_handle_get_raw_color_profile_size(handle);
        // A colour profile of a camera is some kilobytes; a larger one is not one.
        if (size == 0 || size > 4 * 1024 * 1024)
            return {};
        QByteArray icc(qsizetype(size), Qt::Uninitialized);
        if (heif().heif_image_handle_get_raw_color_profile(handle, icc.data()).code !=
            heif_error_Ok)
            return {};
        return QColorSpace::fromIccProfile(icc);
    }
    // libheif may hand a description over even when it reports an error
    // (one it could not fill in): it is freed either way.
    heif_color_profile_nclx *nclx = nullptr;
    const heif_error error = heif().heif_image_handle_get_nclx_color_profile(handle, &nclx);
    const std::unique_ptr<heif_color_profile_nclx, decltype(heif().heif_nclx_color_profile_free)>
        owned(nclx, heif().heif_nclx_color_profile_free);
    if (error.code != heif_error_Ok || !nclx)
        return {};
    return colourSpaceOf(*nclx);
}

bool isCutShort(const heif_error &error)
{
    return error.code == heif_error_Invalid_input && (error.subcode == heif_suberror_End_of_data ||
                                                      error.subcode == heif_suberror_No_item_data);
}

// One image of the file (the primary one or a thumbnail), turned as the file
// says, into Format_ARGB32 of the size its handle gives, or Format_RGB32 when
// it has no transparency: a photo is then decoded straight into the
// program's own opaque layout, and the loader has no second copy to make.
LoadedPicture decodeImage(const heif_image_handle *handle, const QSize &size)
{
    const bool hasAlpha = heif().heif_image_handle_has_alpha_channel(handle) != 0;
    LoadedPicture result;
    result.image = allocatePicture(PictureStep::DecodeTarget, size,
                                   hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.image.isNull())
        return LoadedPicture::outOfMemory();
    // A decoder's own buffers are as large again; a shortage simulated for
    // the decode covers them too.
    if (SimulatedMemoryShortage::covers(PictureStep::DecodeTarget))
        return LoadedPicture::outOfMemory();

    const std::unique_ptr<heif_decoding_options, OptionsFree> options(
        heif().heif_decoding_options_alloc());
    if (!options)
        return LoadedPicture::outOfMemory();
    options->ignore_transformations = 0;
    options->convert_hdr_to_8bit = 1;
    heif_image *decoded = nullptr;
    const heif_error error = heif().heif_decode_image(
        handle, &decoded, heif_colorspace_RGB,
        hasAlpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, options.get());
    const Image image(decoded);
    if (error.code == heif_error_Memory_allocation_error)
        return LoadedPicture::outOfMemory();
    if (error.code != heif_error_Ok || !image) {
        if (isCutShort(error))
            return LoadedPicture::failure(
                QCoreApplication::translate("Picture", "图片不完整（文件被截断），无法打开"));
        return LoadedPicture::failure(damagedPictureError());
    }
    int stride = 0;
    const uint8_t *pixels =
        heif().heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif().heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif().heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || QSize(width, height) != size ||
        heif().heif_image_get_bits_per_pixel_range(image.get(), heif_channel_interleaved) != 8)
        return LoadedPicture::failure(damagedPictureError());
    for (int y = 0; y < height; ++y) {
        const uint8_t *from = pixels + qsizetype(y) * stride;
        auto *to = reinterpret_cast<QRgb *>(result.image.scanLine(y));
        if (hasAlpha) {
            for (int x = 0; x < width; ++x, from += 4)
                to[x] = qRgba(from[0], from[1], from[2], from[3]);
        } else {
            for (int x = 0; x < width; ++x, from += 3)
                to[x] = qRgb(from[0], from[1], from[2]);
        }
    }
    const QColorSpace space = colourSpaceOf(handle);
    if (space.isValid())
        result.image.setColorSpace(space);
    return result;
}

LoadedPicture decode(const QByteArray &data)
{
    const Primary primary = readPrimary(data);
    if (!primary.handle || !primary.size.isValid())
        return LoadedPicture::failure(damagedPictureError());
    const QString refusal = pictureSizeRefusal(primary.size);
    if (!refusal.isEmpty())
        return LoadedPicture::failure(refusal);
    return decodeImage(primary.handle.get(), primary.size);
}

// Whether two sizes have the same shape, within a pixel's rounding of the
// smaller: a thumbnail turned otherwise than its photo does not.
bool sameShape(const QSize &small, const QSize &large)
{
    const double scale = double(large.width()) / small.width();
    return std::abs(small.height() * scale - large.height()) <= scale + 1;
}

// The smallest thumbnail of the primary image that covers atLeast and has
// its shape, with its size; a null handle when there is none.
struct Thumbnail
{
    Handle handle;
    QSize size;
};

Thumbnail coveringThumbnail(const Primary &primary, const QSize &atLeast)
{
    Thumbnail chosen;
    if (!primary.handle || !primary.size.isValid())
        return chosen;
    const int count = heif().heif_image_handle_get_number_of_thumbnails(primary.handle.get());
    if (count <= 0 || count > 16)
        return chosen;
    heif_item_id ids[16];
    const int listed =
        heif().heif_image_handle_get_list_of_thumbnail_IDs(primary.handle.get(), ids, count);
    for (int i = 0; i < listed; ++i) {
        heif_image_handle *handle = nullptr;
        if (heif().heif_image_handle_get_thumbnail(primary.handle.get(), ids[i], &handle).code !=
            heif_error_Ok)
            continue;
        Handle thumbnail(handle);
        const QSize size(heif().heif_image_handle_get_width(handle),
                         heif().heif_image_handle_get_height(handle));
        const bool fits = size.width() >= atLeast.width() && size.height() >= atLeast.height() &&
                          size.width() < primary.size.width() && sameShape(size, primary.size);
        if (fits && (!chosen.handle || size.width() < chosen.size.width())) {
            chosen.handle = std::move(thumbnail);
            chosen.size = size;
        }
    }
    return chosen;
}

} // namespace

QSize heifThumbnailSize(const QByteArray &data, const QSize &atLeast)
{
    if (!heifLibrary())
        return {};
    try {
        return coveringThumbnail(readPrimary(data), atLeast).size;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

QImage decodeHeifThumbnail(const QByteArray &data, const QSize &atLeast)
{
    if (!heifLibrary())
        return {};
    try {
        const Primary primary = readPrimary(data);
        const Thumbnail thumbnail = coveringThumbnail(primary, atLeast);
        if (!thumbnail.handle)
            return {};
        return decodeImage(thumbnail.handle.get(), thumbnail.size).image;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

QSize heifSize(const QByteArray &data)
{
    if (!heifLibrary())
        return {};
    try {
        return readPrimary(data).size;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

// libheif is C++ inside: an allocation it cannot make may arrive as an exception.
LoadedPicture decodeHeif(const QByteArray &data)
{
    if (!heifLibrary())
        return LoadedPicture::failure(libraryMissing());
    try {
        return decode(data);
    } catch (const std::bad_alloc &) {
        return LoadedPicture::outOfMemory();
    }
}
