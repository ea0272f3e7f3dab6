/*
 * Applies the caption style commands: each dialog command shows the shared dialog, returns false
 * and leaves the style untouched on cancel, and otherwise copies the chosen value in; the other
 * commands edit the style directly.
 */
#include "app/stylecommands.h"

#include "app/commondialog.h"
#include "caption/captionstyle.h"

bool chooseCaptionFont(CommonDialog &dialog, CaptionStyle &style)
{
    // The dialog opens on the caption's font as it is, size included, so
    // confirming it unchanged changes nothing.
    dialog.setFont(style.font);
    if (!dialog.showFont())
        return false;
    style.font = dialog.font();
    return true;
}

bool chooseTextColor(CommonDialog &dialog, CaptionStyle &style)
{
    if (!dialog.showColor())
        return false;
    style.textColor = dialog.color();
    return true;
}

bool chooseBoxColor(CommonDialog &dialog, CaptionStyle &style)
{
    if (!dialog.showColor(ColorChannels::WithAlpha))
        return false;
    const QColor chosen = dialog.color();
    // A fully clear choice hides the box and, by skipping the assignment below, keeps the previous
    // box colour for showing it again.
    style.boxShown = chosen.alpha() > 0;
    if (style.boxShown)
        style.boxColor = chosen;
    return true;
}

bool chooseStrokeColor(CommonDialog &dialog, CaptionStyle &style)
{
    if (!dialog.showColor())
        return false;
    style.strokeColor = dialog.color();
    // A zero or negative width is replaced by the default, so a chosen colour always comes with an
    // outline width.
    if (style.strokeWidth <= 0.0)
        style.strokeWidth = CaptionStyle::defaultStrokeWidth;
    return true;
}

void showBox(CaptionStyle &style, bool shown)
{
    style.boxShown = shown;
}

void setStrokeWidth(CaptionStyle &style, qreal width)
{
    // An invalid colour is how removeOutline marks no outline, so black is supplied before a width
    // is set.
    if (!style.strokeColor.isValid())
        style.strokeColor = Qt::black;
    style.strokeWidth = width;
}

void removeOutline(CaptionStyle &style)
{
    style.strokeColor = QColor();
    style.strokeWidth = 0.0;
}
