#pragma once

#include <QImage>
#include <QImageIOHandler>
#include <QRect>
#include <QSize>

// How a photo's stored pixels become the picture shown, as Qt's reader turns
// them by the EXIF orientation: first mirrored and flipped, then turned a
// quarter clockwise. Rectangles and parts of the picture go both ways, so
// work done on the upright picture can be done on the stored one.
class PictureOrientation
{
public:
    PictureOrientation(QImageIOHandler::Transformations transformation, QSize stored)
        : m_transformation(transformation), m_stored(stored)
    {
    }

    QSize storedSize() const { return m_stored; }
    QSize uprightSize() const { return turnsQuarter() ? m_stored.transposed() : m_stored; }

    QRect toUpright(const QRect &stored) const;
    QRect toStored(const QRect &upright) const;

    // The pixels of a stored rectangle as they show upright, and back.
    QImage upright(const QImage &storedPart) const;
    QImage stored(const QImage &uprightPart) const;

private:
    bool turnsQuarter() const
    {
        return m_transformation.testFlag(QImageIOHandler::TransformationRotate90);
    }
    QPoint uprightPoint(QPoint stored) const;
    QPoint storedPoint(QPoint upright) const;

    QImageIOHandler::Transformations m_transformation;
    QSize m_stored;
};
