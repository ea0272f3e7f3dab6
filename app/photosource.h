#pragma once

#include <QByteArray>
#include <QSet>

// The JPEG file the canvas picture was read from, kept while that picture
// or one cut out of it can be shown (undo brings them back): a save keeps
// the photo's own bytes where only captions were drawn on it, and its
// metadata everywhere else. Pictures are known by the numbers the canvas
// gives them.
class PhotoSource
{
public:
    // A picture read from a file; only a JPEG file's bytes are kept.
    void opened(quint64 picture, QByteArray jpegFile);
    // A picture cut out of another.
    void cut(quint64 from, quint64 to);

    // The JPEG file a picture comes from; empty for any other picture.
    QByteArray jpegFor(quint64 picture) const;
    // Whether the picture is the photo as that file holds it, not a cut.
    bool isThePhoto(quint64 picture) const;

private:
    QByteArray m_jpegFile;
    quint64 m_photo = 0;
    QSet<quint64> m_cuts;
};
