#pragma once

#include "caption/captionstyle.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

enum class FileDialogKind { Open, Save };

// The seam in front of the modal file, colour and font dialogs, so that
// tests can answer them without a person clicking. Each returns nothing
// when the person cancels.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;

    virtual std::optional<QString> chooseFile(FileDialogKind kind, const QString &startName,
                                              const QStringList &nameFilters) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &start) = 0;
    virtual std::optional<CaptionFont> chooseFont(const CaptionFont &start) = 0;
};
