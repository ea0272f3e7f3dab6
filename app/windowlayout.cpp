/*
 * Builds the window layout from the design's control rectangles: the panel moves right and the
 * information box moves down by however much the client exceeds the design size, and the canvas
 * fills the space between them.
 */
#include "app/windowlayout.h"

namespace {

// Where the design draws a control of the window, in pixels.
template <typename Widget> QRect designRectOf(ControlSlot<Widget> slot)
{
    for (const ControlDesign &design : controlDesigns()) {
        if (design.slot == AnyControlSlot(slot))
            return design.pixelRect();
    }
    // A control with no design entry gets an empty rectangle.
    return {};
}

// How much larger than the design the window is, never less than nothing.
QPoint growthOf(const QSize &client)
{
    const QSize design = WindowLayout::designSize();
    return {qMax(0, client.width() - design.width()), qMax(0, client.height() - design.height())};
}

} // namespace

WindowLayout WindowLayout::forClientSize(const QSize &client)
{
    const QPoint growth = growthOf(client);
    WindowLayout layout;
    layout.panel = designRectOf(&WindowControls::panel).translated(growth.x(), 0);
    layout.infoBox = designRectOf(&WindowControls::infoBox).translated(0, growth.y());
    const QPoint corner = designRectOf(&WindowControls::canvas).topLeft();
    // The canvas ends one pixel short of the panel and information box; for example, a panel left
    // edge of 600 gives a canvas right edge of 599.
    layout.canvasSpace = QRect(corner, QPoint(layout.panel.left() - 1, layout.infoBox.top() - 1));
    return layout;
}

QLine WindowLayout::stretchedLine(const LineDesign &line, const QSize &client)
{
    const QPoint growth = growthOf(client);
    const QSize design = designSize();
    QLine drawn = line.pixelLine();
    auto stretch = [&](QPoint end) {
        // Only ends on or past the last design column or row move; with a design width of 800, an
        // end at x 799 and growth of 100 lands at 899.
        if (end.x() >= design.width() - 1)
            end.rx() += growth.x();
        if (end.y() >= design.height() - 1)
            end.ry() += growth.y();
        return end;
    };
    return QLine(stretch(drawn.p1()), stretch(drawn.p2()));
}
