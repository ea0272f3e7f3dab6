#pragma once

class QImage;
class QMimeData;

// The system clipboard as the canvas's copy and paste see it. Reading may
// wait on whichever program owns the clipboard, possibly for seconds, so it
// happens only when the user asks to paste.
class PictureClipboard
{
public:
    virtual ~PictureClipboard() = default;
    // Null when there is no clipboard or it holds nothing.
    virtual const QMimeData *contents() = 0;
    virtual void setImage(const QImage &image) = 0;
};
