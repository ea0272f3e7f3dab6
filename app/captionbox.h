#pragma once

#include "app/captionboxediting.h"
#include "app/captionboxtext.h"

#include <QBasicTimer>
#include <QTextLayout>
#include <QWidget>

class QMenu;
class QStyleOptionFrame;

// The one-line box the caption is typed in. It looks and edits as Qt's line
// edit does (frame, font, margins, cursor, keys, mouse, input methods, its
// own undo), but lays out and draws only the stretch of the text around
// what shows, so a caption of a megabyte types, clicks and scrolls as fast
// as a short one. The text has no length limit.
class CaptionBox : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionBox(const QString &text = QString(), QWidget *parent = nullptr);
    ~CaptionBox() override;

    QString text() const { return m_editing.text(); }
    // Replaces the text with the cursor at its end; the box's undo starts
    // anew.
    void setText(const QString &text);
    // Removes all the text as a step the box can undo.
    void clear();

    int cursorPosition() const { return int(m_editing.cursor()); }
    void setCursorPosition(int position);
    void home(bool select);
    void end(bool select);
    int cursorPositionAt(const QPoint &point) const;
    // Where the cursor is drawn, in the box's coordinates.
    QRect cursorRect() const;
    // Where the character at position is drawn; empty when it is far from
    // what shows, and so not laid out.
    QRect characterRect(int position) const;
    // The stretch of the text laid out now: what shows, and some way on
    // either side of it.
    CaptionBoxText::Span laidOutSpan() const;

    bool hasSelectedText() const { return m_editing.hasSelection(); }
    QString selectedText() const { return m_editing.selectedText(); }
    int selectionStart() const;
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    bool isUndoAvailable() const { return m_editing.canUndo(); }
    bool isRedoAvailable() const { return m_editing.canRedo(); }
    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    Q_INVOKABLE QVariant inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const;

Q_SIGNALS:
    void textChanged(const QString &text);
    // Return pressed, or the focus gone after the text changed.
    void editingFinished();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // The stretch of text laid out, as one line, with the preedit of an
    // input method at the cursor, and where it stands in the box.
    struct Shown
    {
        CaptionBoxText::Span span;
        QRect contents; // the style's text area
        QRect line;     // where the line goes, before scrolling
        int scroll = 0; // pixels of the laid-out line left of `line`
        int ascentShift = 0;
        bool laidOut = false;
    };

    void initStyleOption(QStyleOptionFrame *option) const;
    // Lays out again when the text, preedit, font or size changed or the
    // cursor left the stretch laid out, and follows the cursor with the
    // scroll; cheap when nothing did.
    void layOut() const;
    void layOutAround(qsizetype cursor) const;
    bool stretchHolds(qsizetype cursor) const;
    void placeLine() const;
    void scrollToCursor() const;
    qsizetype layoutPosition(qsizetype position) const;
    qsizetype textPosition(int layoutPosition) const;
    int cursorLayoutPosition() const;
    qreal xOf(qsizetype position) const;
    QRect rectAtLayoutPosition(int layoutPosition) const;
    void forgetLayout();

    // After an edit of the text: the layout follows, the window is told.
    void afterEdit(bool changed, bool byUser = true);
    // After the cursor or the selection moved.
    void afterMove();
    void moveCursor(qsizetype position, bool select);
    void processKey(QKeyEvent *event);
    bool isComposing() const { return !m_preedit.isEmpty(); }
    void commitPreedit();
    bool sendMouseToInputMethod(QMouseEvent *event);
    int preeditOffsetAt(int x) const;
    void selectWordAt(qsizetype position);
    void copyTo(int clipboardMode) const;
    void pasteFrom(int clipboardMode);
    void removeSelectionAsStep();
    QMenu *makeContextMenu();
    void setCursorVisible(bool visible);
    void restartBlinking();
    void tellAccessibility(const QString &oldText) const;
    void tellAccessibilityOfCursor() const;

    CaptionBoxEditing m_editing;
    // What an input method is composing at the cursor, not yet in the text.
    QString m_preedit;
    int m_preeditCursor = 0;
    bool m_hideCursor = false;
    QList<QTextLayout::FormatRange> m_preeditFormats; // from the preedit's start

    mutable QTextLayout m_layout;
    mutable Shown m_shown;
    // The scroll is kept as a position of the text and where it shows, so
    // that what shows stays still while the stretch laid out moves on.
    mutable qsizetype m_scrollAnchor = 0;
    mutable qreal m_scrollAnchorX = 0;

    bool m_cursorVisible = false;
    bool m_blinkOn = true;
    QBasicTimer m_blinkTimer;
    QBasicTimer m_tripleClickTimer;
    QPoint m_tripleClickAt;
    QPoint m_pressedAt;
    bool m_edited = false; // since editingFinished was last sent
};
