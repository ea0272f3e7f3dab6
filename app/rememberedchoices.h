#pragma once

#include "app/cropchoices.h"
#include "caption/captionstyle.h"

#include <QString>

#include <memory>

class QSettings;

// What the window keeps from one run to the next: the caption's style, the
// folders where pictures were last opened and saved, the crop window's
// choices and whether the canvas shows the round avatar's circle. Anything
// missing, damaged or
// out of range reads as the start-up default, so a broken settings file
// never keeps the program from starting as designed.
class RememberedChoices
{
public:
    // The program's settings in the platform's usual place.
    RememberedChoices();
    // Settings kept in one INI file instead, for tests.
    explicit RememberedChoices(const QString &iniFile);
    ~RememberedChoices();

    CaptionStyle captionStyle() const;
    void setCaptionStyle(const CaptionStyle &style);

    // Where the open and the save dialogs start, each its own; empty when
    // none is stored or the folder is gone.
    QString openFolder() const;
    void setOpenFolder(const QString &folder);
    QString saveFolder() const;
    void setSaveFolder(const QString &folder);

    // The output size, "圆形预览" and "不再询问" of the crop window.
    CropChoices cropChoices() const;
    void setCropChoices(const CropChoices &choices);

    // The circle a round avatar keeps, drawn over the canvas.
    bool roundOverlay() const;
    void setRoundOverlay(bool shown);

private:
    bool readable() const;
    QString storedFolder(const QString &key) const;
    void setValueNow(const QString &key, const QString &value);

    std::unique_ptr<QSettings> m_settings;
};
