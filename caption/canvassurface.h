#pragma once

#include "caption/captionstyle.h"

#include <QImage>
#include <QRect>

#include <functional>

// The canvas's drawing model without a widget: its picture, the persistent
// image shown and saved (picture plus what was drawn or changed since the
// last clear), the current print position and the caption style.
//
// The persistent image is allocated once per picture and never shared, so a
// keystroke costs what the caption covers, not what the picture weighs: Cls
// restores only what changed since the last clear.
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

    void cls();
    void print(const QString &text);

    float currentX() const { return m_currentX; }
    float currentY() const { return m_currentY; }
    void setCurrentX(float twips) { m_currentX = twips; }
    void setCurrentY(float twips) { m_currentY = twips; }

    CaptionStyle &style() { return m_style; }
    const CaptionStyle &style() const { return m_style; }

    void setDamageListener(DamageListener listener) { m_damageListener = std::move(listener); }

    // Grows with every change of the persistent image, so a window can tell
    // whether anything changed since it last saved.
    quint64 changeCount() const { return m_changeCount; }

private:
    void restore(const QRect &area);
    void damage(const QRect &area);

    QImage m_picture;
    QImage m_image;
    QRect m_drawnSinceClear;
    bool m_wholeChangedSinceClear = false;
    float m_currentX = 0.0f;
    float m_currentY = 0.0f;
    CaptionStyle m_style;
    DamageListener m_damageListener;
    quint64 m_changeCount = 0;
};
