#pragma once

#include "caption/scaledviewcache.h"
#include "caption/viewtransform.h"

#include <QAbstractScrollArea>
#include <QImage>

// Shows a picture whole: at 1:1 at the top-left when it fits, scaled down
// smoothly when it is larger than the view, zoomed with Ctrl+wheel,
// Ctrl+= / Ctrl+-, fitted with Ctrl+0 and shown at actual pixels with
// Ctrl+1, scrolled when it outgrows the view. Presses, moves and releases
// are reported in the picture's own pixels; this is the one place that maps
// the view onto the picture.
//
// The view reads the picture in place, so drawing into it costs no copy:
// the picture must outlive the view or be replaced, and every change must
// be reported through pictureChanged().
class PictureView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    // A new picture, or new pixels or size in the same one: shown fitted.
    void setPicture(const QImage *picture);
    // Shows pixels in place of a picture of pictureSize, such as a reduced
    // copy of it: scaled as that picture would be and fitted, presses
    // reported in its pixels.
    void setStandIn(const QImage *pixels, const QSize &pictureSize);
    // The picture itself in place of its stand-in, at the zoom and scroll
    // the stand-in was shown at; its size must be the one the stand-in had.
    void replaceStandIn(const QImage *picture);
    // A picture shown as it was when view was taken from transform().
    void showPicture(const QImage *picture, const ViewTransform &view);
    // Pixels of the picture changed in pictureArea.
    void pictureChanged(const QRect &pictureArea);

    // Sets the view's geometry and fits the picture to it at once: a hidden
    // widget would hear of its new size only when shown, and presses on it
    // are mapped by that size.
    void place(const QRect &geometry);

    const ViewTransform &transform() const { return m_transform; }
    qint64 cachedBytes() const { return m_cache.keptBytes(); }

    QSize sizeHint() const override;

public Q_SLOTS:
    void zoomIn();
    void zoomOut();
    void fit();
    void showActualPixels();

Q_SIGNALS:
    // position: picture pixels, fractional like the press itself. The second
    // press of a double click is a press too.
    void pressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPointF position);
    // The pointer moved with buttons held, or a button went up; picture pixels too.
    void dragged(QPointF position);
    void released(QPointF position);

protected:
    // Drawn over the picture in the viewport, where the picture is shown at
    // shown (in viewport pixels); nothing by default.
    virtual void paintOver(QPainter &painter, const QRect &shown);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintPicture(QPainter &painter, const QRect &area, const QRect &shown);
    QPointF viewCentre() const;
    void afterZoom();
    void followViewportSize();
    void syncScrollBars();

    const QImage *m_picture = nullptr;
    ViewTransform m_transform;
    ScaledViewCache m_cache;
    bool m_syncing = false;
};
