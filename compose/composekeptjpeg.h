#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

struct ComposeRecipe;

// A JPEG captioned into its own coefficients (see captionKeepingPhoto):
// the photo keeps its quality, its size and its metadata.
struct KeptJpeg
{
    QByteArray bytes;     // the file to write; empty when the picture must be encoded again
    QString note;         // how it went, or why it could not, for --verbose
    QStringList warnings; // written, but perhaps not as meant
};

// For a JPEG input written as a JPEG with nothing but the caption changed;
// the caption is placed and drawn as on the decoded picture.
KeptJpeg keepJpegPhoto(const ComposeRecipe &recipe, const QByteArray &jpeg);

// A caption wholly off the picture draws nothing; the user should hear it.
QString captionOutsideWarning(const QRect &box, const QSize &picture);
