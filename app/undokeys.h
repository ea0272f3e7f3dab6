#pragma once

#include <QObject>
#include <QVector>

#include <functional>

class CaptionBox;
class QKeyEvent;
class QLineEdit;
class QWidget;

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, anywhere in the window. While
// a text box has the focus and its own text can undo, Ctrl+Z goes to the box
// instead, so typing is taken back the way text boxes do it. Redo goes back
// the way undo came: to the box or to the window's history, whichever the
// latest undo still open went to.
class UndoKeys : public QObject
{
    Q_OBJECT
public:
    // A text box with an undo of its own: Qt's line edit or the caption box.
    struct TextBox
    {
        QWidget *widget = nullptr;
        std::function<bool()> canUndo;
        std::function<bool()> canRedo;
        std::function<void()> undo;
        std::function<void()> redo;
    };
    static TextBox textBox(QLineEdit *box);
    static TextBox textBox(CaptionBox *box);

    // `historyCanUndo` and `historyCanRedo` tell whether the window's history
    // has a step to take back or to make again.
    UndoKeys(QWidget *window, const QVector<TextBox> &textBoxes,
             std::function<bool()> historyCanUndo, std::function<bool()> historyCanRedo);

    enum class Key { None, Undo, Redo };
    static Key keyOf(const QKeyEvent &event);

    void undo();
    void redo();
    // Whether undo() or redo() would do anything now.
    bool canUndo() const;
    bool canRedo() const;

Q_SIGNALS:
    // The key is the window's: undo or redo the last change of the picture.
    void undoRequested();
    void redoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const TextBox *focusedTextBox() const;

    QVector<TextBox> m_textBoxes;
    std::function<bool()> m_historyCanUndo;
    std::function<bool()> m_historyCanRedo;
    // Who took each undo not yet redone: a box, or the history (null).
    QVector<QWidget *> m_undoneBy;
};
