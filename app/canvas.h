#pragma once

#include "caption/canvassurface.h"

#include <QWidget>

// The canvas: shows its surface's persistent image at 1:1, taking the size
// of each picture given to it, repaints only what changed, and reports every
// mouse-button press in twips.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    CanvasSurface &surface() { return m_surface; }
    const CanvasSurface &surface() const { return m_surface; }

    // False, with the previous picture kept, when memory is short.
    bool setPicture(QImage picture);

    QSize sizeHint() const override { return m_surface.image().size(); }

Q_SIGNALS:
    // Any button; x and y in twips from the canvas's top-left corner.
    void pressed(float x, float y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    CanvasSurface m_surface;
};
