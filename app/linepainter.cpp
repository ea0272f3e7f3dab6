#include "app/linepainter.h"

#include "app/storedcolor.h"

#include <QPainter>
#include <QPen>

void paintDesignLines(QPainter &painter, ControlParent parent)
{
    for (const LineDesign &line : lineDesigns()) {
        if (line.parent != parent)
            continue;
        QPen pen(storedColor(line.color), line.widthPixels);
        pen.setCapStyle(Qt::SquareCap);
        painter.setPen(pen);
        painter.drawLine(line.pixelLine());
    }
}
