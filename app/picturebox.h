#pragma once

#include <QImage>
#include <QWidget>

// A borderless box that shows a stored picture at 1:1 and takes the picture's
// size; like every picture box of the window it is a tab stop.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture);
    QSize sizeHint() const override { return m_picture.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
