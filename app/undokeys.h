#pragma once

#include <QObject>
#include <QVector>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo, anywhere in the window. While
// a text box has the focus and its own text can undo (or redo), the key goes
// to the box instead, so typing is taken back the way text boxes do it.
class UndoKeys : public QObject
{
    Q_OBJECT
public:
    UndoKeys(QWidget *window, const QVector<QLineEdit *> &textBoxes);

    enum class Key { None, Undo, Redo };
    static Key keyOf(const QKeyEvent &event);

    void undo();
    void redo();

Q_SIGNALS:
    // The key is the window's: undo or redo the last change of the picture.
    void undoRequested();
    void redoRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *focusedTextBox() const;

    QVector<QLineEdit *> m_textBoxes;
};
