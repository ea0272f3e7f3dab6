#pragma once

#include "caption/surfacecontent.h"
#include "picture/picturememory.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

struct CaptionStyle;

// Pixels of an image as they were before a caption was drawn over them.
struct CoveredPixels
{
    QPoint at;
    QImage pixels;
};

// A picture the surface let go of, with what brings it back as it was: the
// image, the pixels its captions cover and how it was drawn on. It is only
// ever moved, so keeping it costs no copy of the picture.
class SurfacePicture
{
public:
    quint64 number() const { return m_content.picture; }
    // What it holds in memory.
    qint64 bytes() const;

private:
    friend class CanvasSurface;

    QImage m_image;
    std::vector<CoveredPixels> m_covered;
    SurfaceContent m_content;
};

// The canvas's drawing model without a widget: the persistent image shown
// and saved, which is the picture plus what was drawn or changed since the
// last restore.
//
// The picture is kept once, in the persistent image itself. Before the
// caption is drawn the pixels it will cover are put aside, so a restore
// costs what the caption covers, not what the picture weighs. The grey
// command works on a copy that the next restore drops, bringing back the
// colours underneath.
class CanvasSurface
{
public:
    using DamageListener = std::function<void(const QRect &)>;
    using LetGoListener = std::function<void(SurfacePicture)>;

    CanvasSurface();

    // Takes the picture as the canvas's own, handing the previous one to the
    // let-go listener. False, with the previous picture kept, when memory for
    // it is short. Captions are drawn captionScale times larger on it (see
    // captionScaleFor); the factor goes with the picture when it is let go.
    bool setPicture(QImage picture, double captionScale = 1.0);
    double captionScale() const { return m_content.captionScale; }
    // Shows a picture it let go of before, restored to the picture alone, and
    // returns the one it shows now. Nothing is allocated or copied.
    SurfacePicture exchangePicture(SurfacePicture picture);
    // The picture as the next restore will bring it back: a copy made on
    // demand, so ask image() for anything else, such as the size. Null when
    // memory for that copy is short.
    QImage picture() const;
    const QImage &image() const { return m_image; }

    // Brings back the picture wherever the image changed since the last restore.
    void restore();
    // Draws one line of text with its top-left corner at topLeft (pixels).
    // False, drawing nothing, when memory to keep the pixels beneath is short.
    bool drawText(const QString &text, const CaptionStyle &style, QPoint topLeft);
    // Greys the whole image in place; the picture keeps its colours for the
    // next restore. An image already grey stays as it is. OutOfMemory, with
    // nothing changed, when the grey copy cannot be had.
    PictureError turnGray();
    // Makes the image what these steps draw on the picture, drawing only
    // what they add when they go on from what is shown. False when memory
    // ran short on the way; content() then says what was drawn.
    bool redrawAs(const QVector<SurfaceContent::Step> &steps);

    void setDamageListener(DamageListener listener) { m_damageListener = std::move(listener); }
    void setLetGoListener(LetGoListener listener) { m_letGoListener = std::move(listener); }

    // How the persistent image was made, so a window can tell whether it
    // differs from what was last saved or opened.
    const SurfaceContent &content() const { return m_content; }
    // Where the texts drawn since the last restore changed the picture's
    // pixels; the grey command's change is not in it.
    QRect drawnArea() const;

private:
    static void putBack(QImage &image, const std::vector<CoveredPixels> &saved, size_t count);
    SurfacePicture letGo();
    void damage(const QRect &area);

    QImage m_image;
    std::vector<CoveredPixels> m_beneath; // in the order drawn
    QImage m_beforeGray;                  // null unless the image was greyed
    size_t m_beneathBeforeGray = 0;
    QRect m_drawnSinceRestore;
    DamageListener m_damageListener;
    LetGoListener m_letGoListener;
    SurfaceContent m_content;
};
