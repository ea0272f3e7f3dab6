#pragma once

#include "caption/surfacecontent.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

struct CaptionStyle;

// The canvas's drawing model without a widget: the persistent image shown
// and saved, which is the picture plus what was drawn or changed since the
// last restore.
//
// The picture is kept once, in the persistent image itself. Before the
// caption is drawn the pixels it will cover are put aside, so a restore
// costs what the caption covers, not what the picture weighs. In-place work
// on the whole image (the grey command) is done on a copy that the next
// restore drops, bringing back the colours underneath.
class CanvasSurface
{
public:
    using DamageListener = std::function<void(const QRect &)>;

    CanvasSurface();

    // Takes the picture as the canvas's own. False, with the previous picture
    // kept, when memory for it is short.
    bool setPicture(QImage picture);
    // The picture as the next restore will bring it back: a copy made on
    // demand, so ask image() for anything else, such as the size. Null when
    // memory for that copy is short.
    QImage picture() const;
    const QImage &image() const { return m_image; }

    // For in-place pixel work on the persistent image; call refresh() after.
    // The work must make the image its own copy first (as grayImage does, and
    // any non-const access to its pixels does), leaving the picture intact.
    QImage &imageForPixelWork();
    void refresh();

    // Brings back the picture wherever the image changed since the last restore.
    void restore();
    // Draws one line of text with its top-left corner at topLeft (pixels).
    // False, drawing nothing, when memory to keep the pixels beneath is short.
    bool drawText(const QString &text, const CaptionStyle &style, QPoint topLeft);

    void setDamageListener(DamageListener listener) { m_damageListener = std::move(listener); }

    // How the persistent image was made, so a window can tell whether it
    // differs from what was last saved or opened.
    const SurfaceContent &content() const { return m_content; }

private:
    // Pixels of the image as they were before a caption was drawn over them.
    struct Beneath
    {
        QPoint at;
        QImage pixels;
    };

    static void putBack(QImage &image, const std::vector<Beneath> &saved, size_t count);
    void damage(const QRect &area);

    QImage m_image;
    std::vector<Beneath> m_beneath; // in the order drawn
    QImage m_beforePixelWork;       // null unless the whole image was worked on
    size_t m_beneathBeforePixelWork = 0;
    QRect m_drawnSinceRestore;
    DamageListener m_damageListener;
    SurfaceContent m_content;
};
