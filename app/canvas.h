#pragma once

#include "app/pictureview.h"
#include "caption/canvassurface.h"

// The canvas: shows its surface's persistent image whole in the space the
// window gives it (at 1:1 when it fits, scaled down to fit when larger,
// zoomed and scrolled as a picture view is), repaints only what the caption
// redraw changed, and reports every mouse-button press on the picture in
// twips of the picture itself, whatever the zoom.
class Canvas : public PictureView
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    CanvasSurface &surface() { return m_surface; }
    const CanvasSurface &surface() const { return m_surface; }

    // False, with the previous picture kept, when memory is short.
    bool setPicture(QImage picture);
    // Shows a picture the surface let go of before; returns the one shown.
    SurfacePicture exchangePicture(SurfacePicture picture);

Q_SIGNALS:
    // Any button; x and y in twips from the picture's top-left corner.
    void pressed(float x, float y);

private:
    void pressedAt(const QPointF &picturePosition);

    CanvasSurface m_surface;
};
