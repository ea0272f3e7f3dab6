/*
 * Maps points, rectangles and blocks of 32-bit pixels between a photo's stored layout and its
 * upright one. uprightPoint mirrors, then flips, then turns a quarter; storedPoint undoes these in
 * reverse order. Rectangles go through their two corners, and images are rebuilt pixel by pixel by
 * moved, using an orientation sized to the part itself.
 */
#include "picture/pictureorientation.h"

#include <algorithm>

namespace {

// Each pixel of `from` lands where `place` says in an image of `size`; only
// 32-bit pixels are moved, which is all the caption's part holds.
template <typename Place> QImage moved(const QImage &from, QSize size, Place place)
{
    QImage to(size, from.format());
    // A failed allocation gives a null image, which is returned as it is.
    if (to.isNull())
        return to;
    to.setDotsPerMeterX(from.dotsPerMeterX());
    to.setDotsPerMeterY(from.dotsPerMeterY());
    for (int y = 0; y < from.height(); ++y) {
        const auto *row = reinterpret_cast<const quint32 *>(from.constScanLine(y));
        for (int x = 0; x < from.width(); ++x) {
            // place must land every source pixel inside size, since the write is unchecked.
            const QPoint at = place(QPoint(x, y));
            reinterpret_cast<quint32 *>(to.scanLine(at.y()))[at.x()] = row[x];
        }
    }
    return to;
}

QRect spanning(QPoint a, QPoint b)
{
    // A turn or mirror can swap the corners, so min and max rebuild the rectangle.
    return QRect(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                 QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

QPoint PictureOrientation::uprightPoint(QPoint p) const
{
    const int width = m_stored.width(), height = m_stored.height();
    if (m_transformation.testFlag(QImageIOHandler::TransformationMirror))
        p.setX(width - 1 - p.x());
    if (m_transformation.testFlag(QImageIOHandler::TransformationFlip))
        p.setY(height - 1 - p.y());
    // With width 4 and height 3 and only a quarter turn, (0,0) becomes (3-1-0, 0) = (2,0): the
    // top-left pixel ends up at the top right of the 3-wide upright picture.
    return turnsQuarter() ? QPoint(height - 1 - p.y(), p.x()) : p;
}

QPoint PictureOrientation::storedPoint(QPoint p) const
{
    const int width = m_stored.width(), height = m_stored.height();
    if (turnsQuarter())
        p = QPoint(p.y(), height - 1 - p.x());
    if (m_transformation.testFlag(QImageIOHandler::TransformationMirror))
        p.setX(width - 1 - p.x());
    if (m_transformation.testFlag(QImageIOHandler::TransformationFlip))
        p.setY(height - 1 - p.y());
    return p;
}

QRect PictureOrientation::toUpright(const QRect &stored) const
{
    // An empty rectangle maps to an empty one rather than to the span of its corners.
    if (stored.isEmpty())
        return {};
    return spanning(uprightPoint(stored.topLeft()), uprightPoint(stored.bottomRight()));
}

QRect PictureOrientation::toStored(const QRect &upright) const
{
    if (upright.isEmpty())
        return {};
    return spanning(storedPoint(upright.topLeft()), storedPoint(upright.bottomRight()));
}

QImage PictureOrientation::upright(const QImage &storedPart) const
{
    if (m_transformation == QImageIOHandler::TransformationNone)
        return storedPart;
    // The part is turned as the whole picture would be, within its own bounds.
    const PictureOrientation part(m_transformation, storedPart.size());
    return moved(storedPart, part.uprightSize(), [&](QPoint p) { return part.uprightPoint(p); });
}

QImage PictureOrientation::stored(const QImage &uprightPart) const
{
    if (m_transformation == QImageIOHandler::TransformationNone)
        return uprightPart;
    // Under a quarter turn the upright part's sides swap, so its stored size is transposed back.
    const QSize storedSize = turnsQuarter() ? uprightPart.size().transposed() : uprightPart.size();
    const PictureOrientation part(m_transformation, storedSize);
    return moved(uprightPart, storedSize, [&](QPoint p) { return part.storedPoint(p); });
}
