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
    if (!dialog.showColor())
        return false;
    style.boxColor = dialog.color();
    return true;
}
