#pragma once

#include <QFrame>

// The untitled control panel: an etched outline on the selected-text colour,
// with its separator and step lines drawn beneath its controls.
class ControlPanel : public QFrame
{
    Q_OBJECT
public:
    explicit ControlPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
