#pragma once

#include "caption/captiondrag.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QSize>

#include <functional>

class QWidget;

// Watches the widget that shows the picture for what moves the caption
// besides a press: dragging with the left or middle button held and the
// arrow keys while it has the focus. The press itself still reaches the widget, which reports it
// as before. Positions are turned into picture pixels by `toPicture`
// (the identity while the picture is shown at 1:1).
class CaptionHandle : public QObject
{
    Q_OBJECT
public:
    using PictureSize = std::function<QSize()>;
    using ToPicture = std::function<QPointF(QPointF widgetPosition)>;

    CaptionHandle(QWidget *pictureWidget, PictureSize pictureSize, ToPicture toPicture);

    // Ends a drag whose picture went away under the hand.
    void cancelDrag() { m_drag.cancel(); }

Q_SIGNALS:
    // A button went down: a new drag begins.
    void grabbed();
    // Draw the caption at this point (twips), fractions kept, as a press does.
    void dragged(float x, float y);
    // The last button went up: the caption stays where it was last drawn.
    void released();
    // Move the caption by this many pixels.
    void nudged(QPoint step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(const std::optional<QPointF> &twips);
    bool nudge(QEvent *event);

    CaptionDrag m_drag;
    PictureSize m_pictureSize;
    ToPicture m_toPicture;
};
