#pragma once

#include "caption/captionstyle.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

enum class FileDialogKind { Open, Save };

// Whether a colour dialog offers the alpha channel: 255 is opaque, 0 clear.
enum class ColorChannels { Opaque, WithAlpha };

// A file the person chose and the filter that was selected when they did,
// counted from 0 in the order the filters were given.
struct ChosenFile
{
    QString name;
    int filterIndex = 0;
};

// The seam in front of the modal file, colour and font dialogs, so that
// tests can answer them without a person clicking. Each returns nothing
// when the person cancels.
class DialogProvider
{
public:
    virtual ~DialogProvider() = default;

    // The dialog starts on startName (a file or a folder) with the filter
    // startFilter selected.
    virtual std::optional<ChosenFile> chooseFile(FileDialogKind kind, const QString &startName,
                                                 const QStringList &nameFilters,
                                                 int startFilter) = 0;
    virtual std::optional<QColor> chooseColor(const QColor &start, ColorChannels channels) = 0;
    virtual std::optional<CaptionFont> chooseFont(const CaptionFont &start) = 0;
};
