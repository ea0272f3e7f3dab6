/*
 * Draws the design's lines for one parent, with a pen made from each row's stored colour and
 * width; the window's rows are stretched to the client size first.
 */
#include "app/linepainter.h"

#include "app/storedcolor.h"
#include "app/windowlayout.h"

#include <QPainter>
#include <QPen>

namespace {

void paintLine(QPainter &painter, const LineDesign &line, const QLine &drawn)
{
    QPen pen(storedColor(line.color), line.widthPixels);
    // Square caps reach half a pen's width past each end, so the two 5-pixel window lines close
    // their shared corner.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    painter.drawLine(drawn);
}

} // namespace

void paintDesignLines(QPainter &painter, ControlParent parent)
{
    for (const LineDesign &line : lineDesigns()) {
        if (line.parent == parent)
            paintLine(painter, line, line.pixelLine());
    }
}

void paintWindowLines(QPainter &painter, const QSize &client)
{
    for (const LineDesign &line : lineDesigns()) {
        if (line.parent == ControlParent::Window)
            paintLine(painter, line, WindowLayout::stretchedLine(line, client));
    }
}
