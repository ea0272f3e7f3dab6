#pragma once

#include "caption/surfacecontent.h"

#include <QImage>
#include <QRect>

#include <functional>

struct CaptionStyle;

// The canvas's drawing model without a widget: its picture and the
// persistent image shown and saved (picture plus what was drawn or changed
// since the last restore).
//
// The persistent image is allocated once per picture and never shared, so a
// keystroke costs what the caption covers, not what the picture weighs:
// restore() copies back only what changed since the last restore.
class CanvasSurface
{
public:
    using DamageListener = std::function<void(const QRect &)>;

    CanvasSurface();

    void setPicture(const QImage &picture);
    const QImage &picture() const { return m_picture; }
    const QImage &image() const { return m_image; }

    // For in-place pixel work on the persistent image; call refresh() after.
    QImage &imageForPixelWork();
    void refresh();

    // Brings back the picture wherever the image changed since the last restore.
    void restore();
    // Draws one line of text with its top-left corner at topLeft (pixels).
    void drawText(const QString &text, const CaptionStyle &style, QPoint topLeft);

    void setDamageListener(DamageListener listener) { m_damageListener = std::move(listener); }

    // How the persistent image was made, so a window can tell whether it
    // differs from what was last saved or opened.
    const SurfaceContent &content() const { return m_content; }

private:
    void restore(const QRect &area);
    void damage(const QRect &area);

    QImage m_picture;
    QImage m_image;
    QRect m_drawnSinceRestore;
    bool m_wholeChangedSinceRestore = false;
    DamageListener m_damageListener;
    SurfaceContent m_content;
};
