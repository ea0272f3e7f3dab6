#include "app/linepainter.h"

#include "app/formdesign.h"
#include "app/storedcolor.h"

#include <QPainter>
#include <QPen>

void paintDesignLines(QPainter &painter, const QString &parent)
{
    for (const LineDesign &line : lineDesigns()) {
        if (line.parent != parent)
            continue;
        QPen pen(storedColor(line.color), line.widthPixels);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(line.x1 / twipsPerPixel, line.y1 / twipsPerPixel, line.x2 / twipsPerPixel,
                         line.y2 / twipsPerPixel);
    }
}
