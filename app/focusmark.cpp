/*
 * Tracks one flag through focus and click events. focusIn sets it only for keyboard reasons, a
 * click or a real focus loss clears it, and a window activation or popup leaves it alone. Each
 * call returns whether the flag flipped, so the caller can repaint only then.
 */
#include "app/focusmark.h"

#include <QPainter>
#include <QWidget>

namespace {

bool byKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The window losing and regaining the focus to a dialog or a menu.
bool passing(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

bool FocusMark::focusIn(Qt::FocusReason reason)
{
    if (passing(reason))
        return false;
    return set(byKeyboard(reason));
}

bool FocusMark::focusOut(Qt::FocusReason reason)
{
    // A loss to a popup returns false before set runs, which keeps the mark for when the focus
    // comes back.
    return !passing(reason) && set(false);
}

bool FocusMark::clicked()
{
    return set(false);
}

bool FocusMark::set(bool shown)
{
    const bool changed = shown != m_shown;
    m_shown = shown;
    return changed;
}

void FocusMark::paint(QPainter &painter, const QWidget &control, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(control.palette().color(QPalette::Highlight), 2));
    painter.setBrush(Qt::NoBrush);
    // A 2-pixel pen is centred on its path, so an inset of 1 keeps the whole line inside rect.
    painter.drawRect(QRectF(rect).adjusted(1, 1, -1, -1));
    painter.restore();
}
