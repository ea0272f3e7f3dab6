/*
 * Paints a sunken box frame over a filled background, with the panel's design lines drawn first,
 * beneath the frame.
 */
#include "app/controlpanel.h"

#include "app/linepainter.h"

#include <QPainter>

ControlPanel::ControlPanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAutoFillBackground(true);
}

void ControlPanel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        paintDesignLines(painter, ControlParent::Panel);
    }
    QFrame::paintEvent(event);
}
