// Fuzz target for the picture decoder: any bytes go in as a file's content;
// its memory footprint is read from the header, and whatever decodes is
// also turned grey. A JPEG's segments go through the EXIF and XMP edits (the
// bytes themselves as an EXIF block too), and a caption is written into its
// own coefficients, which reads its scan symbol by symbol. A sanitizer
// catches what goes wrong.

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "picture/exifedit.h"
#include "picture/formatsniffer.h"
#include "picture/gray.h"
#include "picture/heifdecoder.h"
#include "picture/imageiomessages.h"
#include "picture/jpegcaptionpatch.h"
#include "picture/jpegscan.h"
#include "picture/jpegsegments.h"
#include "picture/picturefootprint.h"
#include "picture/pictureheader.h"
#include "picture/pictureloader.h"
#include "picture/xmpedit.h"

namespace {

// A few bytes of header can claim a hundred megapixels, which would only
// spend each run filling memory; such inputs are left to the unit tests.
constexpr qint64 largestFuzzedPixels = 4'000'000;

bool claimsHugeSize(QBuffer &buffer)
{
    const QByteArray head = buffer.peek(sniffHeadBytes);
    const PictureFormat format = sniffFormat(head).format;
    const QSize size = format == PictureFormat::Jpeg ? scanJpeg(buffer).frameSize
                                                     : readPictureHeader(format, head).size;
    return qint64(size.width()) * size.height() > largestFuzzedPixels;
}

void editMetadata(const QByteArray &bytes)
{
    const ExifChanges everything{true, true, true};
    editedExif(QByteArray("Exif\0\0", 6) + bytes, everything);
    for (const JpegSegment &segment : jpegSegments(bytes)) {
        exifOrientation(segment.body);
        editedExif(segment.body, everything);
        uprightXmp(segment.body);
        xmpWithoutGps(segment.body);
    }
}

// A grey block over the picture's top-left corner, drawn without fonts.
void captionIntoCoefficients(const QByteArray &bytes)
{
    PhotoCaption caption;
    caption.area = [](QSize) { return QRect(3, 5, 40, 20); };
    caption.paint = [](QImage &part, QPoint origin, QSize) {
        const QRect box = QRect(3, 5, 40, 20).translated(-origin) & part.rect();
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                part.setPixel(x, y, qRgb(90, 90, 90));
    };
    captionKeepingPhoto(bytes, caption, MetadataKept::AllButGps);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // Qt finds its image plugins through the application object. It is never
    // destroyed: the process ends without tearing Qt down under the fuzzer.
    static QCoreApplication *app = new QCoreApplication(*argc, *argv);
    Q_UNUSED(app);
    quietQtMessages(false); // the decoders' chatter would only slow every run down
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // A batch reads every header for its memory estimate, huge claims included.
    pictureFootprint(buffer);
    editMetadata(bytes);
    if (claimsHugeSize(buffer))
        return 0;
    LoadedPicture picture = decodePicture(buffer);
    if (picture.ok())
        grayImage(picture.image);
    const PictureFormat format = sniffFormat(bytes.left(sniffHeadBytes)).format;
    if (format == PictureFormat::Jpeg)
        captionIntoCoefficients(bytes);
#ifdef MORVANE_WITH_HEIF
    // A phone photo's preview: its thumbnails, read from the same hostile boxes.
    if (format == PictureFormat::Heic || format == PictureFormat::Avif)
        decodeHeifThumbnail(bytes, QSize(1, 1));
#endif
    return 0;
}
