#pragma once

#include "caption/viewtransform.h"
#include "picture/cropframe.h"

#include <QImage>
#include <QWidget>

#include <optional>

// The photo fitted into the crop window with the square frame over it: the
// frame is dragged by its inside, resized by its corners, and moved or
// resized with the arrow keys (see applyCropKey). The cursor tells which:
// a move cursor inside the frame, a resize cursor on its corners. With the
// round preview on, the frame's corners outside the circle that round
// avatars keep are dimmed too.
class CropArea : public QWidget
{
    Q_OBJECT
public:
    CropArea(const QImage &photo, const QSize &largestView, QWidget *parent = nullptr);

    QRect frame() const { return m_frame.rect(); }
    // The frame's place on screen, in this widget's pixels.
    QRect frameOnScreen() const;
    // The frame's place and size in words, as a screen reader reads it.
    QString frameDescription() const;

    bool showsRoundPreview() const { return m_roundPreview; }
    void setRoundPreview(bool on);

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
    std::optional<Qt::Corner> cornerAt(const QPointF &position) const;
    void showCursorFor(const QPointF &position);
    const QImage &shownPhoto();
    void changed();

    QImage m_photo;
    ViewTransform m_view;
    QImage m_shown; // the fitted photo, made for the screen's pixel ratio
    CropFrame m_frame;
    Drag m_drag = Drag::None;
    Qt::Corner m_corner = Qt::TopLeftCorner;
    QPoint m_grabOffset;
    bool m_roundPreview = false;
};
