#pragma once

#include "app/dialogprovider.h"

#include <QTest>
#include <QVector>

#include <deque>

// Answers each dialog from a queue (std::nullopt is a cancel, as is an empty
// queue) and records what every dialog was opened with. A file answer comes
// with the next filter from `filterAnswers`, the first filter when none is
// left.
class ScriptedDialogProvider : public DialogProvider
{
public:
    struct FileRequest
    {
        FileDialogKind kind;
        QString startName;
        QStringList nameFilters;
        int startFilter = 0;
    };

    std::deque<std::optional<QString>> fileAnswers;
    std::deque<int> filterAnswers;
    std::deque<std::optional<QColor>> colorAnswers;
    std::deque<std::optional<CaptionFont>> fontAnswers;
    // A font dialog confirmed without a change: each answers what it was opened on.
    bool confirmFontsAsOffered = false;

    QVector<FileRequest> fileRequests;
    QVector<QColor> colorRequests;
    QVector<ColorChannels> colorChannelRequests;
    QVector<CaptionFont> fontRequests;

    std::optional<ChosenFile> chooseFile(FileDialogKind kind, const QString &startName,
                                         const QStringList &nameFilters, int startFilter) override
    {
        fileRequests.append({kind, startName, nameFilters, startFilter});
        const std::optional<QString> name = next(fileAnswers);
        if (!name)
            return std::nullopt;
        int filter = 0;
        if (!filterAnswers.empty()) {
            filter = filterAnswers.front();
            filterAnswers.pop_front();
        }
        return ChosenFile{*name, filter};
    }
    std::optional<QColor> chooseColor(const QColor &start, ColorChannels channels) override
    {
        colorRequests.append(start);
        colorChannelRequests.append(channels);
        return next(colorAnswers);
    }
    std::optional<CaptionFont> chooseFont(const CaptionFont &start) override
    {
        fontRequests.append(start);
        if (confirmFontsAsOffered)
            return start;
        return next(fontAnswers);
    }

private:
    template <typename T> static std::optional<T> next(std::deque<std::optional<T>> &answers)
    {
        if (answers.empty())
            return std::nullopt;
        // Copied out as a plain value: GCC's -Wmaybe-uninitialized misreads
        // a copied std::optional of a Qt string.
        const bool confirmed = answers.front().has_value();
        T value = confirmed ? *answers.front() : T();
        answers.pop_front();
        if (!confirmed)
            return std::nullopt;
        return value;
    }
};

inline char *toString(const CaptionFont &font)
{
    return QTest::toString(QStringLiteral("%1 %2pt%3%4%5%6")
                               .arg(font.name)
                               .arg(double(font.size))
                               .arg(font.bold ? " bold" : "", font.italic ? " italic" : "",
                                    font.underline ? " underline" : "",
                                    font.strikeOut ? " strikeOut" : ""));
}
