#include "app/pictureview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

PictureView::PictureView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Outside the picture the window behind shows, as it did around a
    // picture-sized canvas.
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
}

void PictureView::setPicture(const QImage *picture)
{
    setStandIn(picture, picture ? picture->size() : QSize());
}

void PictureView::setStandIn(const QImage *pixels, const QSize &pictureSize)
{
    m_picture = pixels;
    m_cache.reset();
    m_transform.setViewportSize(viewport()->size());
    m_transform.setPictureSize(pictureSize);
    afterZoom();
}

void PictureView::replaceStandIn(const QImage *picture)
{
    m_picture = picture;
    m_cache.reset();
    viewport()->update();
}

void PictureView::showPicture(const QImage *picture, const ViewTransform &view)
{
    m_picture = picture;
    m_cache.reset();
    m_transform = view;
    m_transform.setViewportSize(viewport()->size());
    afterZoom();
}

void PictureView::pictureChanged(const QRect &pictureArea)
{
    m_cache.pictureChanged(pictureArea);
    // One view pixel more each side: a changed picture pixel also changes
    // the scaled pixels that share its footprint.
    viewport()->update(m_transform.toView(pictureArea).adjusted(-1, -1, 1, 1));
}

void PictureView::place(const QRect &geometry)
{
    const QSize before = size();
    setGeometry(geometry);
    if (isVisible() || geometry.size() == before)
        return;
    // The scroll area lays out its viewport on this event; the viewport's
    // own, which would bring the transform along, waits for the show.
    QResizeEvent resized(geometry.size(), before);
    QCoreApplication::sendEvent(this, &resized);
    followViewportSize();
}

QSize PictureView::sizeHint() const
{
    return m_transform.pictureSize();
}

void PictureView::zoomIn()
{
    m_transform.zoomIn(viewCentre());
    afterZoom();
}

void PictureView::zoomOut()
{
    m_transform.zoomOut(viewCentre());
    afterZoom();
}

void PictureView::fit()
{
    m_transform.fit();
    afterZoom();
}

void PictureView::showActualPixels()
{
    m_transform.showActualPixels(viewCentre());
    afterZoom();
}

void PictureView::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect shown(-m_transform.scrollOffset(), m_transform.scaledSize());
    paintPicture(painter, event->rect().intersected(shown), shown);
    paintOver(painter, shown);
}

void PictureView::paintOver(QPainter &, const QRect &) {}

void PictureView::paintPicture(QPainter &painter, const QRect &area, const QRect &shown)
{
    if (!m_picture || area.isEmpty())
        return;
    const QImage pixels =
        m_cache.pixels(*m_picture, m_transform.scaledSize(), m_transform.visibleScaledArea(),
                       area.translated(m_transform.scrollOffset()));
    if (!pixels.isNull()) {
        painter.drawImage(area.topLeft(), pixels);
        return;
    }
    // Short of memory for the smooth scaling, the painter samples the
    // picture as it draws: coarser, but the picture stays in view.
    painter.save();
    painter.setClipRect(area);
    painter.drawImage(shown, *m_picture);
    painter.restore();
}

void PictureView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    followViewportSize();
}

void PictureView::followViewportSize()
{
    m_transform.setViewportSize(viewport()->size());
    syncScrollBars();
}

void PictureView::scrollContentsBy(int, int)
{
    if (m_syncing)
        return;
    m_transform.setScrollOffset(
        QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()));
    viewport()->update();
}

void PictureView::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT pressed(event->button(), event->modifiers(), m_transform.toPicture(event->position()));
}

// The scroll area would ignore it, and a person who clicks twice expects
// the second click to count as the first did.
void PictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    mousePressEvent(event);
}

void PictureView::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() != Qt::NoButton)
        Q_EMIT dragged(m_transform.toPicture(event->position()));
}

void PictureView::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT released(m_transform.toPicture(event->position()));
}

void PictureView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    const int steps = event->angleDelta().y();
    if (steps > 0)
        m_transform.zoomIn(event->position());
    else if (steps < 0)
        m_transform.zoomOut(event->position());
    afterZoom();
    event->accept();
}

void PictureView::keyPressEvent(QKeyEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Equal:
    case Qt::Key_Plus:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    case Qt::Key_0:
        fit();
        break;
    case Qt::Key_1:
        showActualPixels();
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

QPointF PictureView::viewCentre() const
{
    return QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0);
}

void PictureView::afterZoom()
{
    syncScrollBars();
    viewport()->update();
}

// The scroll bars follow the transform; showing or hiding one resizes the
// viewport, which comes back through resizeEvent.
void PictureView::syncScrollBars()
{
    m_syncing = true;
    const QPoint most = m_transform.largestScroll();
    const QPoint scroll = m_transform.scrollOffset();
    horizontalScrollBar()->setRange(0, most.x());
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setValue(scroll.x());
    verticalScrollBar()->setRange(0, most.y());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setValue(scroll.y());
    m_syncing = false;
}
