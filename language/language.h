#pragma once

#include <QString>
#include <QStringList>

// The languages the program speaks. Chinese is the language its texts are
// written in; English comes from a translation catalogue.
enum class Language { Chinese, English };

// The language for this run: the override (MORVANE_LANG's value: "zh_CN",
// "en", ...) wins when it names a language the program speaks; otherwise the
// first of the user's preferred languages that it speaks; English when none
// of them is Chinese or English ("C", "fr-FR", ...).
Language chooseLanguage(const QString &override, const QStringList &preferredLanguages);

// chooseLanguage() on MORVANE_LANG and the system locale's UI languages.
Language languageForThisRun();
