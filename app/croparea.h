#pragma once

#include "caption/viewtransform.h"
#include "picture/cropframe.h"

#include <QImage>
#include <QWidget>

// The photo fitted into the crop window with the square frame over it: the
// frame is dragged by its inside, resized by its corners, and moved or
// resized with the arrow keys (see applyCropKey).
class CropArea : public QWidget
{
    Q_OBJECT
public:
    CropArea(const QImage &photo, const QSize &largestView, QWidget *parent = nullptr);

    QRect frame() const { return m_frame.rect(); }
    // The frame's place on screen, in this widget's pixels.
    QRect frameOnScreen() const;

Q_SIGNALS:
    void frameChanged(const QRect &frame);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Drag { None, Move, Corner };

    QPoint toPicture(const QPointF &position) const;
    bool grabCorner(const QPointF &position);
    void changed();

    ViewTransform m_view;
    QImage m_shown;
    CropFrame m_frame;
    Drag m_drag = Drag::None;
    Qt::Corner m_corner = Qt::TopLeftCorner;
    QPoint m_grabOffset;
};
