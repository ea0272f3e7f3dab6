/*
 * Sets the application's organization, name and version, installs font substitutions, then creates
 * the translations for the given language under the application; the one-argument form uses the
 * language chosen for this run.
 */
#include "app/startup.h"

#include "caption/fontfaces.h"
#include "language/translations.h"

#include <QApplication>

void prepareApplication(QApplication &app)
{
    prepareApplication(app, languageForThisRun());
}

void prepareApplication(QApplication &app, Language language)
{
    QApplication::setOrganizationName(QStringLiteral("Morvane"));
    QApplication::setApplicationName(QStringLiteral("Morvane"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION_TEXT));
    installFontSubstitutions();
    new Translations(language, &app);
}
