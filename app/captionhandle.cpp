#include "app/captionhandle.h"

#include "app/pictureview.h"
#include "caption/captionnudge.h"

#include <QKeyEvent>

CaptionHandle::CaptionHandle(PictureView *view, CaptionBox captionBox)
    : QObject(view), m_view(view), m_captionBox(std::move(captionBox))
{
    // The right button opens the canvas menu; it neither places nor grabs.
    connect(view, &PictureView::pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) {
                if (button != Qt::RightButton)
                    press(at);
            });
    connect(view, &PictureView::dragged, this, [this](QPointF at) { move(at); });
    connect(view, &PictureView::released, this, [this](QPointF at) { release(at); });
    // The keys come to the view, which has the focus.
    view->installEventFilter(this);
}

void CaptionHandle::cancelDrag()
{
    m_drag.cancel();
    m_cancelled = true;
}

// The receivers of grabbed() go first, and a photo on its way lands there:
// the press is aimed at the picture and the caption they leave on show.
void CaptionHandle::press(QPointF pixel)
{
    m_cancelled = false;
    Q_EMIT grabbed();
    if (m_cancelled)
        return;
    const std::optional<QPointF> placedAt =
        m_drag.press(pixel, m_view->transform().pictureSize(), m_captionBox());
    if (placedAt)
        Q_EMIT placed(float(placedAt->x()), float(placedAt->y()));
}

void CaptionHandle::move(QPointF pixel)
{
    follow(m_drag.move(pixel));
}

// Any button let go ends the drag.
void CaptionHandle::release(QPointF pixel)
{
    if (!m_drag.dragging())
        return;
    follow(m_drag.release(pixel));
    Q_EMIT released();
}

void CaptionHandle::follow(const std::optional<QPointF> &twips)
{
    if (twips)
        Q_EMIT dragged(float(twips->x()), float(twips->y()));
}

bool CaptionHandle::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const std::optional<QPoint> step = nudgeStep(key->key(), key->modifiers());
    if (!step)
        return false;
    Q_EMIT nudged(*step);
    return true;
}
