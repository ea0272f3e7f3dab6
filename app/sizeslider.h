#pragma once

#include "app/focusmark.h"

#include <QScrollBar>

// The caption-size slider: a horizontal scroll bar whose Left and Right keys
// lower and raise the size as the arrows point. Qt's scroll bars invert
// their key controls so that Up scrolls up; that also swaps Left and Right,
// which a size slider must not. Up, Down, Page Up, Page Down, Home and End
// keep the scroll bar's own meaning.
//
// The design has no room to show the size, so while the thumb moves or the
// slider has the keyboard focus the size shows in a small label above the
// thumb (named "sizeValue"), hidden again when the focus leaves. A tooltip
// would not do: any key press closes one. Reached by the keyboard, it shows
// a focus mark as well (see FocusMark).
class QLabel;

class SizeSlider : public QScrollBar
{
    Q_OBJECT
public:
    // The caption sizes the slider offers, in points.
    static constexpr int smallestSize = 10;
    static constexpr int largestSize = 40;

    explicit SizeSlider(QWidget *parent = nullptr);

    bool showsFocusMark() const { return m_focusMark.isShown(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // The words the label shows for a size.
    static QString sizeText(int points);
    void showSize(int points);

    QLabel *m_sizeValue = nullptr; // a sibling, so it may stand above the slider
    FocusMark m_focusMark;
};
