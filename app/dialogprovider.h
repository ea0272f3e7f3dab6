#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

enum class FileDialogKind { Open, Save };

// What a font dialog shows and reports: the face, the size in points as a
// float (sizes outside the slider's range included) and the four effects.
struct FontChoice
{
    QString name;
    float size = 0.0f;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethru = false;

    bool operator==(const FontChoice &other) const
    {
        return name == other.name && size == other.size && bold == other.bold &&
               italic == other.italic && underline == other.underline &&
               strikethru == other.strikethru;
    }
    bool operator!=(const FontChoice &other) const { return !(*this == other); }
};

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
    virtual std::optional<FontChoice> chooseFont(const FontChoice &start) = 0;
};
