/*
 * Picks the run's language from an override, then from the user's preferred languages. A name
 * matches a code case-insensitively when the code is followed by the end of the name, a '-' or a
 * '_'.
 */
#include "language/language.h"

#include <QLocale>

#include <optional>

namespace {

// "zh", "zh-CN", "zh_Hans_CN" and "zh-TW" are all Chinese: the program's
// Simplified texts serve a Traditional reader better than English does.
bool isLanguage(const QString &name, QLatin1String code)
{
    if (!name.startsWith(code, Qt::CaseInsensitive))
        return false;
    // For example "EN_us" matches "en", while "english" and "zhx" match nothing.
    return name.size() == code.size() || name.at(code.size()) == QLatin1Char('-') ||
           name.at(code.size()) == QLatin1Char('_');
}

std::optional<Language> spokenLanguage(const QString &name)
{
    if (isLanguage(name, QLatin1String("zh")))
        return Language::Chinese;
    if (isLanguage(name, QLatin1String("en")))
        return Language::English;
    return std::nullopt;
}

} // namespace

Language chooseLanguage(const QString &override, const QStringList &preferredLanguages)
{
    // The override is trimmed so stray spaces still count; an empty or unknown override falls
    // through to the list.
    if (const auto chosen = spokenLanguage(override.trimmed()))
        return *chosen;
    for (const QString &name : preferredLanguages)
        if (const auto chosen = spokenLanguage(name))
            return *chosen;
    return Language::English;
}

Language languageForThisRun()
{
    return chooseLanguage(qEnvironmentVariable("MORVANE_LANG"), QLocale::system().uiLanguages());
}
