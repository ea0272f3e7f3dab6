#include "app/undokeys.h"

#include "app/captionbox.h"
#include "app/windowkeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>

UndoKeys::TextBox UndoKeys::textBox(QLineEdit *box)
{
    return {box, [box] { return box->isUndoAvailable(); }, [box] { return box->isRedoAvailable(); },
            [box] { box->undo(); }, [box] { box->redo(); }};
}

UndoKeys::TextBox UndoKeys::textBox(CaptionBox *box)
{
    return {box, [box] { return box->isUndoAvailable(); }, [box] { return box->isRedoAvailable(); },
            [box] { box->undo(); }, [box] { box->redo(); }};
}

UndoKeys::UndoKeys(QWidget *window, const QVector<TextBox> &textBoxes,
                   std::function<bool()> historyCanUndo, std::function<bool()> historyCanRedo)
    : QObject(window), m_textBoxes(textBoxes), m_historyCanUndo(std::move(historyCanUndo)),
      m_historyCanRedo(std::move(historyCanRedo))
{
    new QShortcut(WindowKeys::undo(), window, this, &UndoKeys::undo);
    new QShortcut(WindowKeys::redo(), window, this, &UndoKeys::redo);
    new QShortcut(WindowKeys::redoWithShift(), window, this, &UndoKeys::redo);
    // A text box takes its platform's undo keys before any shortcut sees
    // them; the filter hands them on here, where the box's own undo still
    // wins while it has something to undo.
    for (const TextBox &box : textBoxes)
        box.widget->installEventFilter(this);
}

UndoKeys::Key UndoKeys::keyOf(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers held = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_Z && held == Qt::ControlModifier)
        return Key::Undo;
    if ((event.key() == Qt::Key_Y && held == Qt::ControlModifier) ||
        (event.key() == Qt::Key_Z && held == (Qt::ControlModifier | Qt::ShiftModifier)))
        return Key::Redo;
    return Key::None;
}

void UndoKeys::undo()
{
    const TextBox *box = focusedTextBox();
    if (box && box->canUndo()) {
        box->undo();
        m_undoneBy << box->widget;
    } else {
        Q_EMIT undoRequested();
        m_undoneBy << nullptr;
    }
}

// Undone in the box, then in the history: redone in the history first. An
// undo whose redo has gone since (new typing, a new step) is passed over.
void UndoKeys::redo()
{
    const TextBox *box = focusedTextBox();
    while (!m_undoneBy.isEmpty()) {
        QWidget *undoneBy = m_undoneBy.takeLast();
        if (!undoneBy && m_historyCanRedo())
            return Q_EMIT redoRequested();
        if (undoneBy && box && undoneBy == box->widget && box->canRedo())
            return box->redo();
    }
    if (box && box->canRedo())
        box->redo();
    else
        Q_EMIT redoRequested();
}

bool UndoKeys::canUndo() const
{
    const TextBox *box = focusedTextBox();
    return (box && box->canUndo()) || m_historyCanUndo();
}

// Whichever way redo() goes, it ends in the box's redo or the history's.
bool UndoKeys::canRedo() const
{
    const TextBox *box = focusedTextBox();
    return (box && box->canRedo()) || m_historyCanRedo();
}

bool UndoKeys::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    switch (keyOf(*static_cast<QKeyEvent *>(event))) {
    case Key::Undo:
        undo();
        return true;
    case Key::Redo:
        redo();
        return true;
    case Key::None:
        break;
    }
    return false;
}

const UndoKeys::TextBox *UndoKeys::focusedTextBox() const
{
    for (const TextBox &box : m_textBoxes)
        if (box.widget->hasFocus())
            return &box;
    return nullptr;
}
