#include "app/canvas.h"

#include "app/roundavatar.h"
#include "app/windowlayout.h"
#include "caption/captionpainter.h"
#include "caption/captionscale.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget *parent) : PictureView(parent)
{
    // The view reads the persistent image in place and learns from the
    // surface what each redraw changed, so a keystroke costs no copy of the
    // picture.
    m_surface.setDamageListener([this](const QRect &area) { pictureChanged(area); });
    PictureView::setPicture(&m_surface.image());
    // Only a reduced view puts captions off: at 1:1 and beyond the view
    // shows the picture's own pixels, which cost no more than the caption.
    m_surface.setPutOffRule([this] { return transform().zoom() < 1.0 && !showsPreview(); });
    m_surface.setPutOffListener([this](const QRect &area) {
        viewport()->update(transform().toView(area).adjusted(-1, -1, 1, 1));
        if (!m_surface.putOff().empty())
            m_settleTimer.start();
    });
    m_settleTimer.setSingleShot(true);
    m_settleTimer.setInterval(settleDelayMs);
    connect(&m_settleTimer, &QTimer::timeout, this, [this] { m_surface.settle(); });
}

// Captions put off are painted on a layer laid out at the picture's 96 dpi,
// whatever the screen's, so they are shown at the size they will be drawn.
void Canvas::paintPutOffCaptions(QPainter &painter, const QRect &shown)
{
    const ViewTransform &view = transform();
    if (m_surface.putOff().empty() || showsPreview() || view.pictureSize().isEmpty())
        return;
    QRect covered;
    for (const CaptionText &caption : m_surface.putOff())
        covered |= view.toView(caption.area()).adjusted(-1, -1, 1, 1);
    const QRect area = covered.intersected(shown).intersected(viewport()->rect());
    if (area.isEmpty())
        return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull())
        return; // short of memory: the pause draws them on the picture
    layer.fill(Qt::transparent);
    setLayoutResolution(layer);
    {
        QPainter onLayer(&layer);
        onLayer.translate(-area.topLeft() - view.scrollOffset());
        onLayer.scale(double(view.scaledSize().width()) / view.pictureSize().width(),
                      double(view.scaledSize().height()) / view.pictureSize().height());
        for (const CaptionText &caption : m_surface.putOff())
            caption.paint(onLayer);
    }
    painter.drawImage(area.topLeft(), layer);
}

bool Canvas::setPicture(QImage picture)
{
    const bool previewed = showsPreview() && picture.size() == transform().pictureSize();
    const double captionScale = captionScaleFor(picture.size(), WindowLayout::designCanvasSpace());
    if (!m_surface.setPicture(std::move(picture), captionScale)) {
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

void Canvas::setRoundOverlay(bool shown)
{
    m_roundOverlay = shown;
    viewport()->update();
}

// The mark stands around the part of the picture in view, inside the
// canvas; the composed image never holds it.
void Canvas::paintOver(QPainter &painter, const QRect &shown)
{
    paintPutOffCaptions(painter, shown);
    if (m_roundOverlay)
        RoundAvatar::paintCorners(painter, RoundAvatar::centredSquare(QRectF(shown)));
    if (m_focusMark.isShown())
        FocusMark::paint(painter, *this, shown.intersected(viewport()->rect()));
}

void Canvas::focusInEvent(QFocusEvent *event)
{
    PictureView::focusInEvent(event);
    if (m_focusMark.focusIn(event->reason()))
        viewport()->update();
}

void Canvas::focusOutEvent(QFocusEvent *event)
{
    PictureView::focusOutEvent(event);
    if (m_focusMark.focusOut(event->reason()))
        viewport()->update();
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    if (m_focusMark.clicked())
        viewport()->update();
    PictureView::mousePressEvent(event);
}
