#pragma once

#include <QByteArray>

#include <functional>
#include <map>

// The JPEG files the canvas pictures were read from, each kept while its
// picture or one cut out of it can be shown (undo brings them back): a save
// keeps the photo's own bytes where only captions were drawn on it, and its
// metadata everywhere else. Pictures are known by the numbers the canvas
// gives them.
class PhotoSource
{
public:
    // A picture read from a file; only a JPEG file's bytes are kept.
    void opened(quint64 picture, QByteArray jpegFile);
    // A picture cut out of another.
    void cut(quint64 from, quint64 to);
    // Lets go of the files of pictures for which `needed` no longer holds,
    // a cut-out keeping its photo's.
    void keepOnly(const std::function<bool(quint64)> &needed);

    // The JPEG file a picture comes from; empty for any other picture.
    QByteArray jpegFor(quint64 picture) const;
    // Whether the picture is the photo as that file holds it, not a cut.
    bool isThePhoto(quint64 picture) const;

private:
    std::map<quint64, QByteArray> m_photos; // by picture: the file it was read from
    std::map<quint64, quint64> m_cuts;      // by cut-out: the photo it was cut from
};
