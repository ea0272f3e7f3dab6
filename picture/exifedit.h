#pragma once

#include <QByteArray>

// The few things this program reads or changes in a photo's EXIF block (the
// body of a JPEG's APP1 segment that starts "Exif\0\0"): the orientation,
// the GPS part and the embedded thumbnail. Everything else stays byte for
// byte where it was, maker notes and their private offsets included. Every
// offset the block gives is checked against its length before use, so a
// damaged or hostile block is left as it is rather than read outside itself.

// Whether a segment body is an EXIF block.
bool isExifBlock(const QByteArray &segment);

// The orientation tag (1 to 8), or 0 when the block has none or a damaged one.
int exifOrientation(const QByteArray &block);

// Whether the block has a GPS part.
bool exifHasGps(const QByteArray &block);

// Whether the block has an embedded thumbnail (a second directory).
bool exifHasThumbnail(const QByteArray &block);

struct ExifChanges
{
    bool upright = false;       // the orientation tag, where there is one, becomes 1
    bool dropThumbnail = false; // the second directory and the picture it points to go
    bool dropGps = false;       // the GPS directory goes and its bytes are zeroed
};

// The block with these changes made; the block unchanged where it cannot be
// read. A dropped thumbnail that ended the block is cut off, so the file
// gets smaller by it; anything dropped elsewhere is overwritten with zeros,
// so no other offset moves.
QByteArray editedExif(const QByteArray &block, const ExifChanges &changes);
