#include "app/canvas.h"

#include "caption/twips.h"

Canvas::Canvas(QWidget *parent) : PictureView(parent)
{
    // The view reads the persistent image in place and learns from the
    // surface what each redraw changed, so a keystroke costs no copy of the
    // picture.
    m_surface.setDamageListener([this](const QRect &area) { pictureChanged(area); });
    PictureView::setPicture(&m_surface.image());
    // The right button opens the canvas menu instead.
    connect(this, &PictureView::pressed, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPointF at) {
                if (button != Qt::RightButton)
                    pressedAt(at);
            });
}

bool Canvas::setPicture(QImage picture)
{
    const bool previewed = showsPreview() && picture.size() == transform().pictureSize();
    if (!m_surface.setPicture(std::move(picture))) {
        dropPreview();
        return false;
    }
    if (previewed)
        PictureView::replaceStandIn(&m_surface.image());
    else
        PictureView::setPicture(&m_surface.image());
    m_preview = QImage();
    return true;
}

SurfacePicture Canvas::exchangePicture(SurfacePicture picture)
{
    SurfacePicture shown = m_surface.exchangePicture(std::move(picture));
    PictureView::setPicture(&m_surface.image());
    return shown;
}

void Canvas::showPreview(QImage preview, const QSize &pictureSize)
{
    if (!showsPreview())
        m_viewBeforePreview = transform();
    m_preview = std::move(preview);
    PictureView::setStandIn(&m_preview, pictureSize);
}

void Canvas::dropPreview()
{
    if (!showsPreview())
        return;
    PictureView::showPicture(&m_surface.image(), m_viewBeforePreview);
    m_preview = QImage();
}

// The press point becomes twips here, once: the caption position is kept in
// twips from then on. Beside a picture smaller than the space there is no
// picture to put the caption on. While a preview is shown the picture is the
// one it stands for.
void Canvas::pressedAt(const QPointF &picturePosition)
{
    const QRectF picture(QPointF(), QSizeF(transform().pictureSize()));
    if (!picture.contains(picturePosition))
        return;
    Q_EMIT pressed(pixelToTwips(picturePosition.x()), pixelToTwips(picturePosition.y()));
}
