#pragma once

#include "caption/captiondrag.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>

#include <functional>

class PictureView;

// Moves the caption by hand on the view that shows the picture: a press of
// the left or middle button places it or grabs it, a drag carries it (see
// CaptionDrag), and the arrow keys nudge it while the view has the focus.
// The pointer comes as the view reports it, in picture pixels.
class CaptionHandle : public QObject
{
    Q_OBJECT
public:
    // The caption's box as drawn, in picture pixels; empty when none is.
    using CaptionBox = std::function<QRect()>;

    CaptionHandle(PictureView *view, CaptionBox captionBox);

    // Ends a drag whose picture went away under the hand.
    void cancelDrag();

Q_SIGNALS:
    // A button went down: a new drag begins once the receivers are done. One
    // that finds the picture pressed on gone calls cancelDrag(), and nothing
    // follows.
    void grabbed();
    // The press placed the caption: draw it at this point (twips), fractions
    // kept.
    void placed(float x, float y);
    // Draw the caption at this point (twips), fractions kept, as a press does.
    void dragged(float x, float y);
    // The button went up: the caption stays where it was last drawn.
    void released();
    // Move the caption by this many pixels.
    void nudged(QPoint step);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void press(QPointF pixel);
    void move(QPointF pixel);
    void release(QPointF pixel);
    void follow(const std::optional<QPointF> &twips);

    PictureView *m_view;
    CaptionBox m_captionBox;
    CaptionDrag m_drag;
    bool m_cancelled = false; // since the last press
};
