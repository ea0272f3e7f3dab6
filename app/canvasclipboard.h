#pragma once

#include <QCoreApplication>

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
    CanvasClipboard(Canvas &canvas, Clipboard &clipboard, Messenger &messenger);

    bool copy();
    bool paste();

private:
    Canvas &m_canvas;
    Clipboard &m_clipboard;
    Messenger &m_messenger;
};
