#pragma once

#include <QIODevice>
#include <QImage>
#include <QString>

#include "picture/picturememory.h"

class QImageReader;

struct LoadedPicture
{
    QImage image;    // Format_RGB32, transparency flattened onto white; null on failure
    QString error;   // why the picture could not be opened, when image is null
    QString warning; // set when the picture opened but may be damaged or incomplete
    PictureError errorKind = PictureError::None; // OutOfMemory lets a caller word it for its step
    // The whole file, for a picture loadPicture() decoded from a JPEG file:
    // a caption saved on it keeps the photo's own bytes, and its metadata
    // goes into anything written from it. Empty for every other picture.
    QByteArray jpegFile;
    bool ok() const { return !image.isNull(); }

    static LoadedPicture failure(const QString &reason);
    static LoadedPicture outOfMemory();
};

// The words for a picture that opened but may be damaged or cut short, and
// for one whose data could not be read at all, alike for every decoder.
QString incompletePictureWarning();
QString damagedPictureError();

// Cameras reach about 102 megapixels (11648 × 8736); leave them room.
constexpr qint64 maxPicturePixels = 120'000'000;

// Why a picture of this size is refused, or empty when it is within the limit.
QString pictureSizeRefusal(const QSize &size);

// Why the path cannot be opened as a picture file (missing, a folder, a
// named pipe, empty, unreadable), or empty when it may be opened.
QString refusalBeforeOpening(const QString &path);

// Never trusts the file name: the content decides the format.
LoadedPicture loadPicture(const QString &path);

// A picture file's bytes, read whole for work that needs them beside its
// pixels, or why it could not be read in the words loadPicture uses.
struct PictureFile
{
    QByteArray bytes;
    QString error;
};
PictureFile readPictureFile(const QString &path);

// The device must be open for reading; a sequential one is read in full first.
LoadedPicture decodePicture(QIODevice &device);

// The size the loader gives the picture this reader is on: phone photos are
// turned upright by their EXIF orientation, which swaps the sides of a
// quarter turn. Invalid when the reader cannot tell.
QSize uprightSize(QImageReader &reader);
