#pragma once

#include <QByteArray>
#include <QSize>

#include <array>

#include "picture/formatsniffer.h"

// What a BMP, PNG or GIF header claims, read by hand: Qt's readers refuse
// absurd headers silently, and the user should hear how big the picture
// claimed to be rather than that it is damaged.
struct PictureHeader
{
    QSize size;                // invalid when the header is too short to tell
    qint64 expectedBytes = -1; // a bitmap's full length per its header; -1 unknown
    // A 16-bit bitmap's red, green and blue masks; all zero for any other picture.
    std::array<quint32, 3> sixteenBitMasks{};
};

PictureHeader readPictureHeader(PictureFormat format, const QByteArray &head);
