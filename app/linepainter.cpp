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
        painter.drawLine(line.x1 / twipsPerDesignPixel, line.y1 / twipsPerDesignPixel,
                         line.x2 / twipsPerDesignPixel, line.y2 / twipsPerDesignPixel);
    }
}
