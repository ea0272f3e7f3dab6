#pragma once

#include <QCoreApplication>

#include <functional>

#include <memory>

class Canvas;
class Messenger;
class Clipboard;
class QMimeData;

// Ctrl+C and Ctrl+V on the canvas: the composed image goes out as shown, and
// a pasted picture replaces the canvas picture after the same checks as a
// picture file; anything else on the clipboard is told in the user's language.
class CanvasClipboard
{
    Q_DECLARE_TR_FUNCTIONS(CanvasClipboard)

public:
    // Asked once a pasted picture has been read, before it replaces the
    // composed one; false keeps everything as it was.
    using MayReplace = std::function<bool()>;

    CanvasClipboard(Canvas &canvas, Clipboard &clipboard, Messenger &messenger,
                    MayReplace mayReplace = {});

    bool copy();
    bool paste();
    // A picture dropped as data rather than as a file, as paste() takes it.
    bool pasteFrom(const QMimeData *data);

    // Whether the data holds a picture itself, encoded or decoded.
    static bool holdsPictureData(const QMimeData *data);
    // The picture data alone, copied out of a drop, which lives only as
    // long as its event.
    static std::unique_ptr<QMimeData> copyPictureData(const QMimeData &data);

private:
    Canvas &m_canvas;
    Clipboard &m_clipboard;
    Messenger &m_messenger;
    MayReplace m_mayReplace;
};
