#include "app/captionhandle.h"

#include "caption/captionnudge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

CaptionHandle::CaptionHandle(QWidget *pictureWidget, PictureSize pictureSize, ToPicture toPicture)
    : QObject(pictureWidget), m_pictureSize(std::move(pictureSize)),
      m_toPicture(std::move(toPicture))
{
    pictureWidget->installEventFilter(this);
}

bool CaptionHandle::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: // the second press of a double click
        // The right button opens the canvas menu; it neither places nor drags.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            break;
        Q_EMIT grabbed();
        m_drag.press(m_toPicture(static_cast<QMouseEvent *>(event)->position()));
        break;
    case QEvent::MouseMove:
        follow(m_drag.move(m_toPicture(static_cast<QMouseEvent *>(event)->position()),
                           m_pictureSize()));
        break;
    case QEvent::MouseButtonRelease: {
        // The drag ends with the last button let go.
        auto *release = static_cast<QMouseEvent *>(event);
        if (release->buttons() == Qt::NoButton && m_drag.dragging()) {
            follow(m_drag.release(m_toPicture(release->position()), m_pictureSize()));
            Q_EMIT released();
        }
        break;
    }
    case QEvent::KeyPress:
        return nudge(event);
    default:
        break;
    }
    return false;
}

void CaptionHandle::follow(const std::optional<QPointF> &twips)
{
    if (twips)
        Q_EMIT dragged(float(twips->x()), float(twips->y()));
}

bool CaptionHandle::nudge(QEvent *event)
{
    const auto *key = static_cast<QKeyEvent *>(event);
    const std::optional<QPoint> step = nudgeStep(key->key(), key->modifiers());
    if (!step)
        return false;
    Q_EMIT nudged(*step);
    return true;
}
