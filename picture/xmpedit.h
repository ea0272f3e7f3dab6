#pragma once

#include <QByteArray>

// The two things this program changes in a photo's XMP packet (the body of
// an APP1 segment that starts with the XMP namespace), by editing its text
// in place so its length, and any padding a later edit relies on, stay:
// the orientation and the GPS properties. Nothing else of the XML is read.

// Whether a segment body is an XMP packet, the main one or an extension.
bool isXmpPacket(const QByteArray &segment);

// Every tiff:Orientation value becomes 1 (under whatever prefix the packet
// binds to the TIFF namespace).
QByteArray uprightXmp(const QByteArray &packet);

// Every exif:GPS... property (under whatever prefix the packet binds to the
// EXIF namespace), as an attribute or as an element with whatever it holds,
// is overwritten with spaces, which XML reads as nothing.
QByteArray xmpWithoutGps(const QByteArray &packet);
