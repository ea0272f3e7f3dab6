/*
 * Keeps the caption's text, cursor and selection, and records each edit as a Step: what was
 * removed and inserted at which position. Undo replays a step backwards and redo replays it
 * forwards. Each edit runs through replace, then apply, then replaceInText. Apply drops the steps
 * left to redo, sets m_lastChange and, while m_mayMerge holds, folds a keystroke into the last
 * step. Any real cursor move or new selection calls separate, so the next keystroke starts a new
 * step.
 */
#include "app/captionboxediting.h"

#include <algorithm>

QString CaptionBoxEditing::selectedText() const
{
    return m_text.mid(selectionStart(), selectionEnd() - selectionStart());
}

bool CaptionBoxEditing::allSelected() const
{
    // An empty text counts as not all selected, though its start and end are both 0.
    return !m_text.isEmpty() && selectionStart() == 0 && selectionEnd() == m_text.size();
}

void CaptionBoxEditing::setText(const QString &text)
{
    // This reports the whole old text as replaced at position 0. The steps are dropped because
    // their positions no longer fit the new text.
    m_lastChange = {0, m_text, text};
    m_text = text;
    m_spare = QString();
    m_cursor = m_anchor = m_text.size();
    m_steps.clear();
    m_done = 0;
    m_mayMerge = false;
}

void CaptionBoxEditing::moveCursor(qsizetype position, bool select)
{
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    // Only a real move ends the merging, so a move that clamps onto the same spot keeps a run of
    // typing as one step.
    if (position != m_cursor)
        separate();
    m_cursor = position;
    if (!select)
        m_anchor = position;
}

void CaptionBoxEditing::select(qsizetype anchor, qsizetype cursor)
{
    anchor = std::clamp<qsizetype>(anchor, 0, m_text.size());
    cursor = std::clamp<qsizetype>(cursor, 0, m_text.size());
    if (anchor != m_anchor || cursor != m_cursor)
        separate();
    m_anchor = anchor;
    m_cursor = cursor;
}

bool CaptionBoxEditing::insert(const QString &inserted, Kind kind)
{
    // What replaces a selection starts a step of its own.
    if (hasSelection())
        separate();
    // With no selection the length is 0, so this is a plain insert at the cursor.
    return replace(selectionStart(), selectionEnd() - selectionStart(), inserted, kind);
}

bool CaptionBoxEditing::removeTo(qsizetype position, Kind kind)
{
    // With a selection, position and kind are ignored and the removal is a step of Kind::Other.
    if (hasSelection())
        return removeSelection();
    position = std::clamp<qsizetype>(position, 0, m_text.size());
    const qsizetype start = std::min(position, m_cursor);
    // For example, cursor 5 and position 3 (Backspace) removes from 3 for a length of 2.
    return replace(start, std::max(position, m_cursor) - start, QString(), kind);
}

bool CaptionBoxEditing::removeSelection(Kind kind)
{
    if (!hasSelection())
        return false;
    separate();
    return replace(selectionStart(), selectionEnd() - selectionStart(), QString(), kind);
}

bool CaptionBoxEditing::replace(qsizetype start, qsizetype length, const QString &with, Kind kind)
{
    start = std::clamp<qsizetype>(start, 0, m_text.size());
    length = std::clamp<qsizetype>(length, 0, m_text.size() - start);
    // The step keeps the cursor and anchor from before the edit, which undo puts back.
    Step step{start, m_text.mid(start, length), with, m_cursor, m_anchor, kind};
    // A no-op is not recorded and leaves m_lastChange as it was, but it still collapses the cursor
    // after `with`.
    if (step.removed == step.inserted) {
        m_cursor = m_anchor = start + with.size();
        return false;
    }
    return apply(std::move(step));
}

bool CaptionBoxEditing::apply(Step step)
{
    // A new edit makes the undone steps unreachable, so they are removed before recording.
    m_steps.erase(m_steps.begin() + qsizetype(m_done), m_steps.end());
    m_lastChange = {step.position, step.removed, step.inserted};
    replaceInText(step.position, step.removed.size(), step.inserted);
    m_cursor = m_anchor = step.position + step.inserted.size();
    // A merged step keeps the first keystroke's cursorBefore. For example, Backspace at 5 took
    // "x", then at 4 takes "y": the step becomes position 4 with "yx" removed.
    if (m_mayMerge && !m_steps.empty() && mergesInto(m_steps.back(), step)) {
        Step &last = m_steps.back();
        switch (step.kind) {
        case Kind::Typing:
            last.inserted += step.inserted;
            break;
        case Kind::Backspace:
            last.position = step.position;
            last.removed.prepend(step.removed);
            break;
        case Kind::Delete:
            last.removed += step.removed;
            break;
        case Kind::Other:
            break;
        }
    } else {
        m_steps.push_back(std::move(step));
    }
    m_done = m_steps.size();
    m_mayMerge = true;
    return true;
}

// Keystrokes merge where each goes on from the last: typing after what was
// typed, Backspace before what it took, Delete where it took.
bool CaptionBoxEditing::mergesInto(const Step &last, const Step &next) const
{
    if (last.kind != next.kind)
        return false;
    switch (next.kind) {
    case Kind::Typing:
        return next.removed.isEmpty() && next.position == last.position + last.inserted.size();
    case Kind::Backspace:
        return next.inserted.isEmpty() && last.inserted.isEmpty() &&
               next.position + next.removed.size() == last.position;
    case Kind::Delete:
        return next.inserted.isEmpty() && last.inserted.isEmpty() && next.position == last.position;
    case Kind::Other:
        break;
    }
    return false;
}

// A text no one else holds is edited in place. Otherwise the new text is
// written into the spare when no one else holds that either and it is about
// the right size; the text before becomes the spare.
void CaptionBoxEditing::replaceInText(qsizetype position, qsizetype length, const QString &with)
{
    // Only the sole holder of the string may change it in place.
    if (m_text.isDetached()) {
        m_text.replace(position, length, with);
        return;
    }
    const qsizetype size = m_text.size() - length + with.size();
    // Example: for a new size of 1000, a spare of capacity 1000 to 6096 is reused; otherwise 1126
    // is reserved.
    if (!m_spare.isDetached() || m_spare.capacity() < size ||
        m_spare.capacity() > 2 * size + 4096) {
        m_spare = QString();
        // Room for some typing before the next allocation.
        m_spare.reserve(size + size / 16 + 64);
    }
    m_spare.resize(size);
    QChar *written = m_spare.data();
    written = std::copy_n(m_text.constData(), position, written);
    written = std::copy_n(with.constData(), with.size(), written);
    std::copy_n(m_text.constData() + position + length, m_text.size() - position - length, written);
    // After the swap, the text before the edit becomes the spare.
    std::swap(m_text, m_spare);
}

bool CaptionBoxEditing::undo()
{
    if (!canUndo())
        return false;
    const Step &step = m_steps[--m_done];
    m_lastChange = {step.position, step.inserted, step.removed};
    // Undo swaps the roles of the two strings: the inserted text goes out and the removed text
    // comes back.
    replaceInText(step.position, step.inserted.size(), step.removed);
    m_cursor = step.cursorBefore;
    m_anchor = step.anchorBefore;
    // This keeps the next keystroke from merging into the step before the one undone.
    m_mayMerge = false;
    return true;
}

bool CaptionBoxEditing::redo()
{
    if (!canRedo())
        return false;
    const Step &step = m_steps[m_done++];
    m_lastChange = {step.position, step.removed, step.inserted};
    replaceInText(step.position, step.removed.size(), step.inserted);
    m_cursor = m_anchor = step.position + step.inserted.size();
    m_mayMerge = false;
    return true;
}
