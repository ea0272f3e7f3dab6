#include "app/canvas.h"

#include "caption/twips.h"

Canvas::Canvas(QWidget *parent) : PictureView(parent)
{
    // The view reads the persistent image in place and learns from the
    // surface what each redraw changed, so a keystroke costs no copy of the
    // picture.
    m_surface.setDamageListener([this](const QRect &area) { pictureChanged(area); });
    PictureView::setPicture(&m_surface.image());
    connect(this, &PictureView::pressed, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, QPointF at) { pressedAt(at); });
}

bool Canvas::setPicture(QImage picture)
{
    if (!m_surface.setPicture(std::move(picture)))
        return false;
    PictureView::setPicture(&m_surface.image());
    return true;
}

SurfacePicture Canvas::exchangePicture(SurfacePicture picture)
{
    SurfacePicture shown = m_surface.exchangePicture(std::move(picture));
    PictureView::setPicture(&m_surface.image());
    return shown;
}

// The press point becomes twips here, once: the caption position is kept in
// twips from then on. Beside a picture smaller than the space there is no
// picture to put the caption on.
void Canvas::pressedAt(const QPointF &picturePosition)
{
    const QRectF picture(QPointF(), QSizeF(m_surface.image().size()));
    if (!picture.contains(picturePosition))
        return;
    Q_EMIT pressed(pixelToTwips(picturePosition.x()), pixelToTwips(picturePosition.y()));
}
