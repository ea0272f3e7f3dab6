#pragma once

#include <Qt>

class QPainter;
class QRect;
class QWidget;

// Whether a control shows that it has the keyboard focus. The mark is for
// someone moving through the window with the keyboard: it appears when the
// control is reached by Tab, Shift+Tab or a shortcut, not when the window
// starts with the focus there or a click puts it there, and it goes with a
// click or the focus. A dialog or menu that comes and goes leaves it as it
// was.
class FocusMark
{
public:
    bool isShown() const { return m_shown; }

    // Each returns whether the mark changed.
    bool focusIn(Qt::FocusReason reason);
    bool focusOut(Qt::FocusReason reason);
    bool clicked();

    // A rectangle in the highlight colour just inside rect.
    static void paint(QPainter &painter, const QWidget &control, const QRect &rect);

private:
    bool set(bool shown);

    bool m_shown = false;
};
