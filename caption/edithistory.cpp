/*
 * Keeps a row of window states and the index of the one shown, so that undo and redo walk the row
 * and show a state again on the canvas. record() cuts off redo, then either merges the new state
 * into the last step or appends it. Pictures the canvas let go of stay in a map by number until no
 * state refers to them, and after each record the oldest states are dropped while the kept memory
 * exceeds a bound tied to the largest picture.
 */
#include "caption/edithistory.h"

#include <algorithm>

namespace {

// Only two pairs merge: typing after typing, and a drag after the press that placed the caption.
bool mergesInto(EditKind kind, EditKind last)
{
    return (kind == EditKind::Typing && last == EditKind::Typing) ||
           (kind == EditKind::Drag && last == EditKind::Place);
}

// A state's own memory: its texts are counted in full even where the caption
// and the drawn steps share one string, so the count errs on the safe side.
qint64 valueBytes(const EditState &state)
{
    qint64 bytes = qint64(sizeof(EditState)) + state.caption.text.size() * qint64(sizeof(QChar));
    for (const SurfaceContent::Step &step : state.content.steps)
        bytes += qint64(sizeof(step)) + step.text.size() * qint64(sizeof(QChar));
    return bytes;
}

} // namespace

EditHistory::EditHistory() : EditHistory(Limits()) {}

EditHistory::EditHistory(Limits limits) : m_limits(limits)
{
    m_states.push_back({EditState(), EditKind::Picture});
}

void EditHistory::reset(const EditState &shown)
{
    m_states.clear();
    m_states.push_back({shown, EditKind::Picture});
    m_current = 0;
    m_mayMerge = false;
    m_pictures.clear();
}

void EditHistory::record(const EditState &shown, EditKind kind)
{
    if (shown == current())
        return;
    m_states.resize(m_current + 1); // what could be redone is gone
    // m_current > 0 keeps the first state, where undo stops, from ever being overwritten;
    // m_mayMerge is set only by an append, so undo, redo, reset and endMerge all stop a merge.
    if (m_mayMerge && m_current > 0 && mergesInto(kind, m_states[m_current].kind)) {
        m_states[m_current].state = shown;
        // A merged step that brings back the state before it, such as typing a letter and then
        // deleting it, is no step at all and is removed.
        if (shown == m_states[m_current - 1].state) {
            m_states.pop_back();
            --m_current;
            m_mayMerge = false;
        }
    } else {
        m_states.push_back({shown, kind});
        ++m_current;
        m_mayMerge = true;
    }
    // Cutting off the redo states can leave pictures that no state shows; they are let go before
    // memory is counted.
    forgetUnusedPictures();
    dropOldest();
}

void EditHistory::keepPicture(SurfacePicture picture)
{
    const quint64 number = picture.number();
    m_pictures.insert_or_assign(number, std::move(picture));
}

EditHistory::Outcome EditHistory::undo(CanvasSurface &surface, const PictureSwap &swap)
{
    if (m_current == 0)
        return Outcome::NothingToDo;
    return moveTo(m_current - 1, surface, swap);
}

EditHistory::Outcome EditHistory::redo(CanvasSurface &surface, const PictureSwap &swap)
{
    if (m_current + 1 >= m_states.size())
        return Outcome::NothingToDo;
    return moveTo(m_current + 1, surface, swap);
}

EditHistory::Outcome EditHistory::moveTo(size_t index, CanvasSurface &surface,
                                         const PictureSwap &swap)
{
    m_mayMerge = false;
    if (show(m_states[index].state, surface, swap)) {
        m_current = index;
        return Outcome::Done;
    }
    if (!show(current(), surface, swap)) {
        // The failed restore leaves the canvas in some other state, so the current entry is
        // rewritten to match it and later comparisons in record() see the real canvas.
        EditState &shown = m_states[m_current].state;
        shown.content = surface.content();
    }
    return Outcome::OutOfMemory;
}

bool EditHistory::show(const EditState &state, CanvasSurface &surface, const PictureSwap &swap)
{
    // A picture swap happens only when the state's picture number differs from the canvas's; the
    // picture the canvas hands back is kept here, so a later redo or undo can swap it back.
    if (surface.content().picture != state.content.picture) {
        const auto kept = m_pictures.find(state.content.picture);
        // A state whose picture is no longer kept cannot be shown, and show returns false before
        // touching the canvas.
        if (kept == m_pictures.end())
            return false;
        SurfacePicture picture = std::move(kept->second);
        m_pictures.erase(kept);
        keepPicture(swap(std::move(picture)));
    }
    return surface.redrawAs(state.content.steps);
}

qint64 EditHistory::keptBytes() const
{
    qint64 bytes = 0;
    for (const auto &[number, picture] : m_pictures)
        bytes += picture.bytes();
    for (const Entry &entry : m_states)
        bytes += valueBytes(entry.state);
    return bytes;
}

qint64 EditHistory::memoryLimit() const
{
    qint64 largest = current().pictureBytes;
    for (const auto &[number, picture] : m_pictures)
        largest = std::max(largest, picture.bytes());
    // With the default limits, a 12 MB picture allows 48 MB, and any picture under 256 KiB gets
    // the 1 MiB floor.
    return std::max(largest * m_limits.pictureMultiple, m_limits.leastBytes);
}

void EditHistory::dropOldest()
{
    qint64 kept = keptBytes();
    const qint64 limit = memoryLimit();
    // m_current > 1 leaves at least the state before the current one, so the last step stays
    // undoable even past the limit.
    while (kept > limit && m_current > 1) {
        const quint64 picture = m_states.front().state.content.picture;
        kept -= valueBytes(m_states.front().state);
        m_states.pop_front();
        --m_current;
        const bool stillShown =
            std::any_of(m_states.begin(), m_states.end(), [picture](const Entry &entry) {
                return entry.state.content.picture == picture;
            });
        const auto unused = m_pictures.find(picture);
        // A picture is let go only once no remaining state shows it, and its bytes leave the
        // running count as well.
        if (!stillShown && unused != m_pictures.end()) {
            kept -= unused->second.bytes();
            m_pictures.erase(unused);
        }
    }
}

bool EditHistory::showsPicture(quint64 picture) const
{
    return std::any_of(m_states.begin(), m_states.end(), [picture](const Entry &entry) {
        return entry.state.content.picture == picture;
    });
}

void EditHistory::forgetUnusedPictures()
{
    for (auto picture = m_pictures.begin(); picture != m_pictures.end();)
        picture = showsPicture(picture->first) ? std::next(picture) : m_pictures.erase(picture);
}
