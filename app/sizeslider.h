#pragma once

#include <QScrollBar>

// The caption-size slider: a horizontal scroll bar whose Left and Right keys
// lower and raise the size as the arrows point. Qt's scroll bars invert
// their key controls so that Up scrolls up; that also swaps Left and Right,
// which a size slider must not. Up, Down, Page Up, Page Down, Home and End
// keep the scroll bar's own meaning.
class SizeSlider : public QScrollBar
{
    Q_OBJECT
public:
    explicit SizeSlider(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
