/*
 * An event filter that turns an Enter or Return on a watched push button, with no modifier held,
 * into one click, and swallows the key so it goes no further.
 */
#include "app/enterclicksbutton.h"

#include <QKeyEvent>
#include <QPushButton>

void EnterClicksButton::installOnButtonsOf(QWidget *window)
{
    // One filter, owned by the window, serves all its buttons; buttons created after this call are
    // not watched.
    auto *filter = new EnterClicksButton(window);
    const QList<QPushButton *> buttons = window->findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        button->installEventFilter(filter);
}

bool EnterClicksButton::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers held = key->modifiers() & ~Qt::KeypadModifier;
    if (!enter || held != Qt::NoModifier)
        return false;
    // Held down, the key repeats; one press is one click, as with Space.
    if (!key->isAutoRepeat())
        static_cast<QPushButton *>(watched)->click();
    return true;
}
