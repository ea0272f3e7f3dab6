/*
 * Holds how a picture is shown in a view: zoom, scaled size, scroll offset, and the maps between
 * view, scaled and picture pixels. Every change of picture size, view size or zoom goes through
 * apply, which first notes the picture point under the anchor at the old scale, then sets the
 * zoom, the scaled size and a scroll that keeps that point under the anchor. The fitted flag lets
 * a view resize refit until a zoom is chosen. The scroll always stays between zero and
 * largestScroll.
 */
#include "caption/viewtransform.h"

#include <algorithm>
#include <cmath>

namespace {

// The zooms that Ctrl+= and Ctrl+- step through.
constexpr double zoomSteps[] = {1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 6, 1.0 / 4, 1.0 / 3,
                                1.0 / 2,  2.0 / 3,  1.0,     1.5,     2.0,     3.0,
                                4.0,      6.0,      8.0,     12.0,    16.0};

// Halves round up; the nudge keeps 3000 * (582 / 4000.0), a binary hair
// below 436.5, from rounding down.
int scaledLength(int length, double zoom)
{
    return std::max(1, int(std::floor(length * zoom + 0.5 + 1e-7)));
}

// First scaled pixel whose footprint reaches picture pixel p.
int scaledFloor(qint64 p, int pictureLength, int scaled)
{
    // Floor of p * S / P in 64 bits, so the product cannot overflow int; with P = 4000, S = 582
    // and p = 1000 it gives 145.
    return int(p * scaled / pictureLength);
}

// One past the last scaled pixel whose footprint reaches below picture pixel p.
int scaledCeil(qint64 p, int pictureLength, int scaled)
{
    // Adding P - 1 before dividing turns the floor into a ceiling.
    return int((p * scaled + pictureLength - 1) / pictureLength);
}

} // namespace

void ViewTransform::setPictureSize(const QSize &size)
{
    m_picture = size;
    // A new picture is always fitted afresh; the zero anchor leaves the scroll at the origin.
    apply(fitZoom(), true, QPointF());
}

void ViewTransform::setViewportSize(const QSize &size)
{
    m_viewport = size;
    // A chosen zoom survives the resize; only a fitted view follows the new size.
    apply(m_fitted ? fitZoom() : m_zoom, m_fitted, QPointF());
}

double ViewTransform::fitZoom() const
{
    if (m_picture.isEmpty() || m_viewport.isEmpty())
        return 1.0;
    const double across = double(m_viewport.width()) / m_picture.width();
    const double down = double(m_viewport.height()) / m_picture.height();
    // Capped at 1 so a small picture is never scaled up; a 1600x900 picture in an 800x600 view
    // gives min(1, 0.5, 0.667) = 0.5.
    return std::min({1.0, across, down});
}

void ViewTransform::fit()
{
    apply(fitZoom(), true, QPointF());
}

void ViewTransform::setZoom(double zoom, const QPointF &anchor)
{
    // A fit zoom below the smallest step stays reachable.
    const double lowest = std::min(smallestZoom, fitZoom());
    apply(std::clamp(zoom, lowest, largestZoom), false, anchor);
}

void ViewTransform::zoomIn(const QPointF &anchor)
{
    for (double step : zoomSteps)
        if (step > m_zoom * (1 + 1e-9))
            return setZoom(step, anchor);
}

void ViewTransform::zoomOut(const QPointF &anchor)
{
    // Below the smallest step only fitting makes a picture smaller.
    double next = 0.0;
    for (double step : zoomSteps)
        if (step < m_zoom * (1 - 1e-9))
            next = step;
    const double fitted = fitZoom();
    // Fitting is taken when it lies between the current zoom and the next smaller step: at zoom
    // 0.5 with a fit of 0.4 the next step 1/3 is skipped for 0.4.
    if (fitted < m_zoom * (1 - 1e-9) && fitted > next)
        return apply(fitted, true, anchor);
    if (next > 0.0)
        setZoom(next, anchor);
}

QPoint ViewTransform::largestScroll() const
{
    return QPoint(std::max(0, m_scaled.width() - m_viewport.width()),
                  std::max(0, m_scaled.height() - m_viewport.height()));
}

void ViewTransform::setScrollOffset(const QPoint &offset)
{
    const QPoint most = largestScroll();
    m_scroll = QPoint(std::clamp(offset.x(), 0, most.x()), std::clamp(offset.y(), 0, most.y()));
}

QPointF ViewTransform::toPicture(const QPointF &viewPosition) const
{
    if (m_scaled.isEmpty() || m_scaled == m_picture)
        return viewPosition + m_scroll;
    const QPointF scaled = viewPosition + m_scroll;
    return QPointF(scaled.x() * m_picture.width() / m_scaled.width(),
                   scaled.y() * m_picture.height() / m_scaled.height());
}

QRect ViewTransform::toScaled(const QRect &pictureArea) const
{
    const QRect area = pictureArea.intersected(QRect(QPoint(), m_picture));
    if (area.isEmpty())
        return {};
    const int pw = m_picture.width(), ph = m_picture.height();
    const int sw = m_scaled.width(), sh = m_scaled.height();
    // QRect's right and bottom are inclusive, so one past them is scaled to get an exclusive end,
    // and one is taken off again.
    const QPoint topLeft(scaledFloor(area.left(), pw, sw), scaledFloor(area.top(), ph, sh));
    const QPoint end(scaledCeil(qint64(area.right()) + 1, pw, sw),
                     scaledCeil(qint64(area.bottom()) + 1, ph, sh));
    return QRect(topLeft, end - QPoint(1, 1));
}

QRect ViewTransform::visibleScaledArea() const
{
    return QRect(m_scroll, m_viewport).intersected(QRect(QPoint(), m_scaled));
}

void ViewTransform::apply(double zoom, bool fitted, const QPointF &anchor)
{
    // Mapped before the zoom changes, so the anchor is read at the old scale.
    const QPointF held = toPicture(anchor);
    m_zoom = zoom;
    m_fitted = fitted;
    m_scaled = m_picture.isEmpty() ? QSize()
                                   : QSize(scaledLength(m_picture.width(), zoom),
                                           scaledLength(m_picture.height(), zoom));
    if (m_picture.isEmpty() || m_scaled.isEmpty()) {
        m_scroll = QPoint();
        return;
    }
    const QPointF scaledHeld(held.x() * m_scaled.width() / m_picture.width(),
                             held.y() * m_scaled.height() / m_picture.height());
    // Rounded to whole pixels and clamped, so near an edge the anchor's point can drift.
    setScrollOffset((scaledHeld - anchor).toPoint());
}
