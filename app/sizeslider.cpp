/*
 * A horizontal scroll bar for caption sizes that shows the chosen size in a sibling label above
 * its thumb and reverses the scroll bar's Left/Right handling. Drags, key steps while focused and
 * focus changes show, move or hide that label through showSize. FocusMark decides when a keyboard
 * focus mark is painted over the bar.
 */
#include "app/sizeslider.h"

#include "app/accessibles.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

SizeSlider::SizeSlider(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    installAccessibleInterfaces();
    connect(this, &QAbstractSlider::sliderMoved, this, &SizeSlider::showSize);
    // A value set while the slider is neither focused nor held raises no label.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int points) {
        if (hasFocus() || isSliderDown())
            showSize(points);
    });
}

QString SizeSlider::sizeText(int points)
{
    return tr("%1 磅").arg(points);
}

// Above the thumb, where the hand or the eye already is.
void SizeSlider::showSize(int points)
{
    // The label lives in the parent, so without one there is nowhere to show it.
    if (!parentWidget())
        return;
    if (!m_sizeValue) {
        // Made once the slider has its place in the window.
        m_sizeValue = new QLabel(parentWidget());
        m_sizeValue->setObjectName(QStringLiteral("sizeValue"));
        m_sizeValue->setPalette(QToolTip::palette());
        m_sizeValue->setAutoFillBackground(true);
        m_sizeValue->setFrameShape(QFrame::Box);
        m_sizeValue->setMargin(1);
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    // The thumb is placed for the size asked, not the current value, so during a drag the label
    // follows the thumb.
    option.sliderPosition = points;
    const QRect thumb =
        style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    m_sizeValue->setText(sizeText(points));
    m_sizeValue->adjustSize();
    const QPoint centre = mapToParent(thumb.center());
    // Centred on the thumb and one pixel above the slider's top: a 40-pixel label over a thumb
    // centred at x 120 sits at x 100.
    m_sizeValue->move(centre.x() - m_sizeValue->width() / 2, y() - m_sizeValue->height() - 1);
    // Raised so siblings laid out later do not cover it.
    m_sizeValue->raise();
    m_sizeValue->show();
}

void SizeSlider::focusInEvent(QFocusEvent *event)
{
    QScrollBar::focusInEvent(event);
    showSize(value());
    // Repaints only when FocusMark reports that the mark changed.
    if (m_focusMark.focusIn(event->reason()))
        update();
}

void SizeSlider::focusOutEvent(QFocusEvent *event)
{
    QScrollBar::focusOutEvent(event);
    if (m_sizeValue)
        m_sizeValue->hide();
    if (m_focusMark.focusOut(event->reason()))
        update();
}

void SizeSlider::mousePressEvent(QMouseEvent *event)
{
    // Checked before the scroll bar handles the press, repainting when FocusMark reports a change.
    if (m_focusMark.clicked())
        update();
    QScrollBar::mousePressEvent(event);
}

void SizeSlider::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!m_focusMark.isShown())
        return;
    QPainter painter(this);
    FocusMark::paint(painter, *this, rect());
}

void SizeSlider::keyPressEvent(QKeyEvent *event)
{
    const bool leftward = event->key() == Qt::Key_Left;
    if (!leftward && event->key() != Qt::Key_Right)
        return QScrollBar::keyPressEvent(event);
    // In a right-to-left layout the larger sizes lie to the left.
    const bool raise = leftward == isRightToLeft();
    triggerAction(raise ? SliderSingleStepAdd : SliderSingleStepSub);
    // Accepted so the event is not handed on to the parent.
    event->accept();
}
