#pragma once

#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/surfacecontent.h"

#include <deque>
#include <functional>
#include <map>

// What the window shows at one moment, as values: the caption, the size
// slider (which a font chosen in the dialog leaves where it was) and how the
// canvas image was made. Equal states show equal pixels.
struct EditState
{
    Caption caption;
    int sizeSlider = 0;
    SurfaceContent content;
    qint64 pictureBytes = 0; // the size of the canvas picture, for the memory bound

    bool operator==(const EditState &other) const
    {
        return caption == other.caption && sizeSlider == other.sizeSlider &&
               content == other.content;
    }
    bool operator!=(const EditState &other) const { return !(*this == other); }
};

// What a step did. Consecutive keystrokes make one step, and so do the press
// that starts a drag and the drag's end.
enum class EditKind { Picture, Gray, Place, Drag, Nudge, Style, Size, Typing };

// Undo and redo for the composed picture, without a window. The history is
// a row of states with the one shown among them; each step is kept as the
// state it led to. Caption steps are values and a grey pass is made again
// from the image before it, so a step costs a few hundred bytes; only a
// picture the canvas let go of (for an opened, pasted or cut-out one) is
// kept whole, moved here rather than copied, until no state needs it.
//
// The history is bound by memory (see Limits); past the bound it forgets
// its oldest states, but always keeps the last step undoable.
class EditHistory
{
public:
    // The history holds at most `pictureMultiple` times the largest of its
    // pictures (the one shown included), and never less than `leastBytes`,
    // so that a tiny picture still leaves room for caption steps. Measured
    // against the largest picture, a photo stays undoable while its small
    // cut-out is worked on.
    struct Limits
    {
        int pictureMultiple = 4;
        qint64 leastBytes = qint64(1) << 20;
    };

    // How a picture kept here goes back on the canvas: it is shown, and the
    // one the canvas showed until then is returned for keeping.
    using PictureSwap = std::function<SurfacePicture(SurfacePicture)>;

    enum class Outcome { Done, NothingToDo, OutOfMemory };

    EditHistory();
    explicit EditHistory(Limits limits);

    // Forgets every step: the state shown is where undo stops.
    void reset(const EditState &shown);
    // The window now shows this state after a step of this kind. A state
    // equal to the current one is no step; one merged into the last step may
    // turn it into none, which removes it.
    void record(const EditState &shown, EditKind kind);
    // The next step starts anew even where it could merge with the last.
    void endMerge() { m_mayMerge = false; }
    // A picture the canvas let go of, for the states that show it.
    void keepPicture(SurfacePicture picture);

    // Shows the state before the last step (or after the next) on the
    // surface and makes it the current one. When memory runs short on the
    // way the surface goes back to the state it showed and the history stays
    // where it was; should even that fail, what the surface shows becomes
    // the current state, so the history never describes another image.
    Outcome undo(CanvasSurface &surface, const PictureSwap &swap);
    Outcome redo(CanvasSurface &surface, const PictureSwap &swap);

    const EditState &current() const { return m_states[m_current].state; }
    // Whether a state kept here, the current one included, shows this picture.
    bool showsPicture(quint64 picture) const;
    int undoSteps() const { return int(m_current); }
    int redoSteps() const { return int(m_states.size() - 1 - m_current); }
    // Memory the history holds besides the picture shown: kept pictures and
    // the states' texts.
    qint64 keptBytes() const;
    qint64 memoryLimit() const;

private:
    struct Entry
    {
        EditState state;
        EditKind kind = EditKind::Picture; // of the step that led here
    };

    Outcome moveTo(size_t index, CanvasSurface &surface, const PictureSwap &swap);
    bool show(const EditState &state, CanvasSurface &surface, const PictureSwap &swap);
    void dropOldest();
    void forgetUnusedPictures();

    std::deque<Entry> m_states;
    size_t m_current = 0;
    bool m_mayMerge = false;
    std::map<quint64, SurfacePicture> m_pictures; // by picture number
    Limits m_limits;
};
