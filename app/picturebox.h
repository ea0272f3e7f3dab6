#pragma once

#include "app/screenasset.h"

#include <QWidget>

// A borderless box that shows a stored picture at 1:1 and takes the picture's
// size; like every picture box of the window it is a tab stop. On a scaled
// screen it shows the picture drawn for that screen's pixel ratio.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // A stored picture, by its resource name.
    void setPicture(const QString &name);
    QSize sizeHint() const override { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ScreenAsset m_picture;
};
