// Fuzz target for the picture decoder: any bytes go in as a file's content;
// its memory footprint is read from the header, and whatever decodes is
// also turned grey. A sanitizer catches what goes wrong.

#include <QBuffer>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

#include "picture/formatsniffer.h"
#include "picture/gray.h"
#include "picture/imageiomessages.h"
#include "picture/jpegscan.h"
#include "picture/picturefootprint.h"
#include "picture/pictureheader.h"
#include "picture/pictureloader.h"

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
    if (claimsHugeSize(buffer))
        return 0;
    LoadedPicture picture = decodePicture(buffer);
    if (picture.ok())
        grayImage(picture.image);
    return 0;
}
