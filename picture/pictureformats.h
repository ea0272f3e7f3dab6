#pragma once

#include "picture/formatsniffer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Every picture format the program reads or writes, in one table. The
// sniffer, the loader, the saver, the open and save dialogs' filters,
// compose's checks and help, the clipboard's and drops' MIME types, the
// desktop entry and the AppStream metadata are all derived from it, so a
// format is added by one row and its codec.

// Which code decodes or encodes a format.
enum class PictureCodec { None, Qt, Libpng, Libwebp, Libheif };

struct FormatSignature
{
    int offset;
    QByteArray bytes;
};

struct PictureFormatRow
{
    PictureFormat format;
    const char *name;       // as people know it: "JPEG", "WebP"
    const char *filterName; // the dialogs' filter name, translated in context "PictureFormats"
    QList<FormatSignature> signatures;
    QStringList extensions; // lower case, no dot; a written file gets the first
    QStringList mimeTypes;  // the first is the format's own
    PictureCodec decoder;
    PictureCodec encoder; // None: not written
    bool built;           // false where this build was made without its codec

    bool readable() const { return decoder != PictureCodec::None && built; }
    bool writable() const { return encoder != PictureCodec::None && built; }
};

// The rows, in the order the dialogs list them.
const QList<PictureFormatRow> &pictureFormats();
// The row of a format; null for Foreign and Unknown.
const PictureFormatRow *formatRow(PictureFormat format);
// The row whose extensions hold this one (any case, with or without the dot).
const PictureFormatRow *formatRowForExtension(QString extension);

QStringList readableExtensions();
QStringList writableExtensions();
// The MIME types a paste or a drop may bring a picture as, each format's own first.
QStringList readableMimeTypes();

// "JPEG、BMP、PNG 和 GIF": the names of the formats that are read, in the user's language.
QString readableFormatNames();
// ".jpg、.jpeg、.png 或 .bmp": the extensions that are written.
QString writableExtensionNames();

// The dialogs' filters, "所有图片|*.jpg;*.png|JPEG 图片|*.jpg;*.jpeg|...": the open
// dialog's starts with every readable picture; the save dialog lists the
// writable formats.
QString openDialogFilter();
QString saveDialogFilter();
