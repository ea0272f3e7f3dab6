#include "app/sizeslider.h"

#include <QKeyEvent>

SizeSlider::SizeSlider(QWidget *parent) : QScrollBar(Qt::Horizontal, parent) {}

void SizeSlider::keyPressEvent(QKeyEvent *event)
{
    const bool leftward = event->key() == Qt::Key_Left;
    if (!leftward && event->key() != Qt::Key_Right)
        return QScrollBar::keyPressEvent(event);
    // In a right-to-left layout the larger sizes lie to the left.
    const bool raise = leftward == isRightToLeft();
    triggerAction(raise ? SliderSingleStepAdd : SliderSingleStepSub);
    event->accept();
}
