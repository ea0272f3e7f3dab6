#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

// How a picture is shown in a view of a given size: the zoom, the picture's
// scaled size, the scroll offset, and the mapping between view pixels and
// picture pixels.
//
// A picture that fits the view is shown at 1:1 at the top-left; a larger one
// starts fitted (scaled down, never up, aspect kept) and stays fitted while
// the view is resized until the user picks a zoom of their own. Scaled pixel
// x covers picture pixels [x * P / S, (x + 1) * P / S) for a picture length
// P shown at length S on each axis, the footprint the scaler averages.
class ViewTransform
{
public:
    static constexpr double smallestZoom = 1.0 / 16;
    static constexpr double largestZoom = 16.0;

    void setPictureSize(const QSize &size);
    void setViewportSize(const QSize &size);
    QSize pictureSize() const { return m_picture; }
    QSize viewportSize() const { return m_viewport; }

    double zoom() const { return m_zoom; }
    bool isFitted() const { return m_fitted; }
    // The zoom that shows the whole picture: 1 when it fits already.
    double fitZoom() const;

    // Anchors are view pixels whose picture point stays put.
    void fit();
    void setZoom(double zoom, const QPointF &anchor);
    void zoomIn(const QPointF &anchor);
    void zoomOut(const QPointF &anchor);
    void showActualPixels(const QPointF &anchor) { setZoom(1.0, anchor); }

    QSize scaledSize() const { return m_scaled; }
    QPoint scrollOffset() const { return m_scroll; }
    QPoint largestScroll() const;
    void setScrollOffset(const QPoint &offset);

    // The picture position under a view position; at 1:1 the same numbers.
    QPointF toPicture(const QPointF &viewPosition) const;
    // The scaled pixels made from the given picture pixels.
    QRect toScaled(const QRect &pictureArea) const;
    // The view pixels showing the given picture pixels.
    QRect toView(const QRect &pictureArea) const
    {
        return toScaled(pictureArea).translated(-m_scroll);
    }
    // The part of the scaled picture that the view shows.
    QRect visibleScaledArea() const;

private:
    void apply(double zoom, bool fitted, const QPointF &anchor);

    QSize m_picture;
    QSize m_viewport;
    QSize m_scaled;
    QPoint m_scroll;
    double m_zoom = 1.0;
    bool m_fitted = true;
};
