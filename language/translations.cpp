#include "language/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

QLocale localeOf(Language language)
{
    return language == Language::Chinese ? QLocale(QLocale::Chinese, QLocale::China)
                                         : QLocale(QLocale::English, QLocale::UnitedStates);
}

// A catalogue installed beside the program (share/morvane/translations under
// its prefix) wins over the copy built into it, so an installed translation
// can be corrected without a rebuild; the built-in copy serves a program run
// from its build folder.
QStringList programCatalogueFolders()
{
    return {QCoreApplication::applicationDirPath() +
                QStringLiteral("/../share/morvane/translations"),
            QStringLiteral(":/i18n")};
}

} // namespace

Translations::Translations(Language language, QObject *parent) : QObject(parent)
{
    const bool program = language == Language::Chinese || installProgramCatalogue(language);
    const bool qt = installQtCatalogue(language);
    m_complete = program && qt;
}

bool Translations::installProgramCatalogue(Language language)
{
    const QString name =
        QStringLiteral("morvane_") + localeOf(language).name().section(QLatin1Char('_'), 0, 0);
    for (const QString &folder : programCatalogueFolders()) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(name, folder)) {
            install(std::move(translator));
            return true;
        }
    }
    return false;
}

bool Translations::installQtCatalogue(Language language)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(localeOf(language), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    install(std::move(translator));
    return true;
}

// A QTranslator takes itself out of the application when it is deleted.
void Translations::install(std::unique_ptr<QTranslator> translator)
{
    QCoreApplication::installTranslator(translator.get());
    m_installed.push_back(std::move(translator));
}
