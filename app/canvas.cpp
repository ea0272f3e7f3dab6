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

void Canvas::setAutoSize(bool on)
{
    m_autoSize = on;
    if (m_autoSize)
        resize(m_surface.image().size());
}

void Canvas::setPicture(const QImage &picture)
{
    m_surface.setPicture(picture);
    if (m_autoSize)
        resize(m_surface.image().size());
}

void Canvas::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const QImage &image = m_surface.image();
    // Only a canvas larger than its picture shows the back colour around it.
    if (!image.rect().contains(area))
        painter.fillRect(area, m_surface.style().backColor);
    painter.drawImage(area.topLeft(), image, area);
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    Q_EMIT mouseDown(event->button(), event->modifiers(), pixelToTwips(at.x()),
                     pixelToTwips(at.y()));
}
