#pragma once

#include <QCoreApplication>

#include <functional>

class Canvas;
class Messenger;
class Clipboard;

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

private:
    Canvas &m_canvas;
    Clipboard &m_clipboard;
    Messenger &m_messenger;
    MayReplace m_mayReplace;
};
