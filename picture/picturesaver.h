#pragma once

#include <QImage>
#include <QString>

#include "picture/jpegencoding.h"
#include "picture/picturememory.h"
#include "picture/webpcodec.h"

struct SaveResult
{
    bool ok = false;
    QString error;                               // why nothing was saved, when ok is false
    PictureError errorKind = PictureError::None; // OutOfMemory lets a caller word it for its step
};

enum class SaveFormat { Jpeg, Png, Bmp, WebP };

// The format the extension names among those written (see pictureformats.h),
// in any letter case; any other or no extension -> Bmp. The name is used as
// given: no extension is added.
SaveFormat saveFormatForName(const QString &path);

// For a name whose extension is a picture format that cannot be written
// here (GIF, HEIC, TIFF, ...), that format's usual name; otherwise empty.
// Such a name would otherwise get a bitmap under a misleading extension.
QString unwritableFormatName(const QString &path);

// WebP files are written lossy at this quality unless asked otherwise.
constexpr int defaultWebpQuality = WebpEncoding{}.quality;

// Either the whole picture lands under `path` or nothing changes there:
// the data goes to a temporary file beside it that replaces the target
// only once everything is written.
SaveResult savePicture(const QImage &image, const QString &path);
// A JPEG is written by `jpeg`, a WebP file by `webp`; the other formats have no settings.
SaveResult savePicture(const QImage &image, const QString &path, SaveFormat format,
                       const JpegSettings &jpeg = {}, const WebpEncoding &webp = {});

// A file made elsewhere (a JPEG written from a photo's coefficients), saved
// as savePicture saves: whole or not at all.
SaveResult saveEncodedPicture(const QByteArray &bytes, const QString &path);

// The file savePicture would write, in memory; empty when encoding fails.
QByteArray encodePicture(const QImage &image, SaveFormat format, const JpegSettings &jpeg = {});
// The same, with why it failed (a JPEG that does not fit its byte limit, say).
EncodedJpeg encodePictureFile(const QImage &image, SaveFormat format, const JpegSettings &jpeg = {},
                              const WebpEncoding &webp = {});
