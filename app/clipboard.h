#pragma once

#include <QString>

class QImage;
class QMimeData;

// The system clipboard as the window sees it: the address panel writes text
// and reads it back, the canvas copies and pastes pictures.
//
// Writing may silently fail (no clipboard on the platform, another program
// holding it), so the address panel reads the text back to learn whether it
// arrived. Reading may wait on whichever program owns the clipboard,
// possibly for seconds, so pictures are read only when the user pastes.
class Clipboard
{
public:
    virtual ~Clipboard() = default;

    virtual void clear() = 0;
    virtual void setText(const QString &text) = 0;
    virtual QString text() const = 0;

    virtual void setImage(const QImage &image) = 0;
    // Null when there is no clipboard or it holds nothing.
    virtual const QMimeData *contents() = 0;
};
