#include "app/canvas.h"

#include "caption/twips.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_surface.setDamageListener([this](const QRect &area) { update(area); });
}

bool Canvas::setPicture(QImage picture)
{
    if (!m_surface.setPicture(std::move(picture)))
        return false;
    resize(m_surface.image().size());
    return true;
}

// The canvas always has its picture's size, so the image covers every
// area asked for.
void Canvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.drawImage(area.topLeft(), m_surface.image(), area);
}

// The press point becomes twips here, once: the caption position is kept in
// twips from then on.
void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Q_EMIT pressed(pixelToTwips(at.x()), pixelToTwips(at.y()));
}
