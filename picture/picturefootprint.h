#pragma once

#include <QIODevice>
#include <QSize>
#include <QString>

// What opening a picture will take, told from its header before any pixel
// is decoded, so a batch can hold back a file until memory allows it.
struct PictureFootprint
{
    QSize size;       // invalid when the header does not tell
    qint64 bytes = 0; // picture-sized buffers alive at once while it opens
};

// Reads from the device's current position and seeks back to it afterwards.
PictureFootprint pictureFootprint(QIODevice &device);

// A file that cannot be read has no footprint: opening it fails at once.
PictureFootprint pictureFootprint(const QString &path);

// The size the loader will give the picture at path, read from its header
// (a JPEG turned upright by its EXIF orientation); invalid when the file is
// not an ordinary file, not one of the formats the program opens, or its
// header does not tell.
QSize uprightPictureSize(const QString &path);
