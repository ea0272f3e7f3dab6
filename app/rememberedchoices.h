#pragma once

#include "caption/captionstyle.h"

#include <QString>

#include <memory>

class QSettings;

// What the window keeps from one run to the next: the caption's style, the
// folder of the last picture file chosen and whether the crop window is
// still offered for large photos. Anything missing, damaged or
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

    // Empty when none is stored or the folder is gone.
    QString folder() const;
    void setFolder(const QString &folder);

    // "不再询问" in the crop window; false when none is stored.
    bool cropOfferTurnedOff() const;
    void setCropOfferTurnedOff(bool off);

private:
    bool readable() const;

    std::unique_ptr<QSettings> m_settings;
};
