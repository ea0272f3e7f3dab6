#pragma once

#include <QString>

#include <algorithm>
#include <vector>

// The caption box's text with its cursor, selection and undo, without a
// window. Every edit changes the one string in place and is kept for undo
// as what it removed and inserted where, so a pasted megabyte is kept once,
// not a step per character. Keystrokes of one kind in a row (typing,
// Backspace, Delete) make one undo step, until the cursor moves or another
// kind of edit comes, as in Qt's line edit.
class CaptionBoxEditing
{
public:
    // Typing and Backspace and Delete merge with the keystrokes of their
    // kind just before; a paste, a cut and the rest are steps of their own.
    enum class Kind { Typing, Backspace, Delete, Other };

    const QString &text() const { return m_text; }
    qsizetype cursor() const { return m_cursor; }
    // Where a selection started: the cursor is its other end.
    qsizetype anchor() const { return m_anchor; }
    qsizetype selectionStart() const { return std::min(m_cursor, m_anchor); }
    qsizetype selectionEnd() const { return std::max(m_cursor, m_anchor); }
    bool hasSelection() const { return m_cursor != m_anchor; }
    QString selectedText() const;
    bool allSelected() const;

    // A new text, the cursor at its end and nothing to undo.
    void setText(const QString &text);

    // Moves the cursor, clamped to the text; with select, the selection
    // runs from where it started (or from the cursor) to there.
    void moveCursor(qsizetype position, bool select);
    void select(qsizetype anchor, qsizetype cursor);
    void selectAll() { select(0, m_text.size()); }
    void deselect() { m_anchor = m_cursor; }

    // Each edit returns whether the text changed. Inserted text replaces
    // the selection.
    bool insert(const QString &inserted, Kind kind = Kind::Typing);
    // Removes the selection, or else from the cursor to position.
    bool removeTo(qsizetype position, Kind kind);
    bool removeSelection(Kind kind = Kind::Other);
    // Text removed before the cursor (or inserted after a preedit
    // replaced it), as an input method asks: from start for length.
    bool replace(qsizetype start, qsizetype length, const QString &with, Kind kind);

    // The next edit starts a step of its own.
    void separate() { m_mayMerge = false; }

    // What the last edit, undo or redo did to the text: at position, the
    // text removed there and the text inserted in its place.
    struct Change
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };
    const Change &lastChange() const { return m_lastChange; }

    bool canUndo() const { return m_done > 0; }
    bool canRedo() const { return m_done < m_steps.size(); }
    bool undo();
    bool redo();

private:
    struct Step
    {
        qsizetype position = 0;
        QString removed;
        QString inserted;
        qsizetype cursorBefore = 0;
        qsizetype anchorBefore = 0;
        Kind kind = Kind::Other;
    };

    bool apply(Step step);
    bool mergesInto(const Step &last, const Step &next) const;
    void replaceInText(qsizetype position, qsizetype length, const QString &with);

    QString m_text;
    // The text before the last edit, which the window keeps for a while
    // (as the caption it shows, in its undo history): once it lets go, the
    // next edit writes into it rather than into fresh memory, which for a
    // caption of a megabyte costs more than the edit.
    QString m_spare;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
    std::vector<Step> m_steps;
    size_t m_done = 0; // steps applied; those after it can be redone
    bool m_mayMerge = false;
    Change m_lastChange;
};
