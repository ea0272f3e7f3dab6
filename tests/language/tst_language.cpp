/*
 * Checks how the program picks its interface language and how long installed translations stay in
 * effect. chooseLanguage takes an override string and a list of preferred locale names and must
 * return Chinese or English. A Translations object must, while it lives, translate both the
 * program's own texts and Qt's. Once it is destroyed, the untranslated source texts must come
 * back.
 */
#include "language/language.h"
#include "language/translations.h"

#include <QCoreApplication>
#include <QTest>

// addColumn and QFETCH can carry Language in the data table only once it is registered as a
// metatype.
Q_DECLARE_METATYPE(Language)

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesFromOverrideThenPreferences_data()
    {
        QTest::addColumn<QString>("override");
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<Language>("expected");

        const Language zh = Language::Chinese;
        const Language en = Language::English;
        QTest::newRow("mainland China") << "" << QStringList{"zh-CN", "zh"} << zh;
        QTest::newRow("script in the name") << "" << QStringList{"zh-Hans-CN"} << zh;
        // Every zh name maps to the one Chinese translation, whatever its region or script.
        QTest::newRow("Taiwan reads Simplified") << "" << QStringList{"zh-TW"} << zh;
        QTest::newRow("American") << "" << QStringList{"en-US", "en"} << en;
        QTest::newRow("C locale") << "" << QStringList{"C"} << en;
        QTest::newRow("no preference") << "" << QStringList{} << en;
        QTest::newRow("French only") << "" << QStringList{"fr-FR", "fr"} << en;
        // The first listed preference the program knows decides; unknown ones before it are
        // skipped, and with none known the answer is English.
        QTest::newRow("French, then Chinese") << "" << QStringList{"fr-FR", "zh-CN"} << zh;
        QTest::newRow("English before Chinese") << "" << QStringList{"en-GB", "zh-CN"} << en;
        // A code that merely begins with the same letters, such as zha, does not count as Chinese.
        QTest::newRow("not a Chinese code") << "" << QStringList{"zha", "zu"} << en;
        // A usable override beats the whole preference list and may carry a region, an underscore
        // or surrounding spaces; one naming neither language falls back to the preferences.
        QTest::newRow("override to English") << "en" << QStringList{"zh-CN"} << en;
        QTest::newRow("override to Chinese") << "zh_CN" << QStringList{"en-US"} << zh;
        QTest::newRow("override with spaces") << " en_US " << QStringList{"zh-CN"} << en;
        QTest::newRow("unknown override ignored") << "de" << QStringList{"zh-CN"} << zh;
        QTest::newRow("empty override ignored") << "" << QStringList{"zh-CN"} << zh;
    }

    void choosesFromOverrideThenPreferences()
    {
        QFETCH(QString, override);
        QFETCH(QStringList, preferred);
        QFETCH(Language, expected);

        QCOMPARE(chooseLanguage(override, preferred), expected);
    }

    // A text of the program and one of Qt's own, each in the language installed,
    // and the source texts again once the translations are gone.
    void translationsLastAsLongAsTheirObject_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("programText");
        QTest::addColumn<QString>("qtText");

        // The program's source text is the Chinese string, so the English row needs a translation
        // of it too, while Qt's source text is already English.
        QTest::newRow("Chinese") << Language::Chinese << QStringLiteral("复制完成")
                                 << QStringLiteral("取消");
        QTest::newRow("English") << Language::English << QStringLiteral("Copied")
                                 << QStringLiteral("Cancel");
    }

    void translationsLastAsLongAsTheirObject()
    {
        QFETCH(Language, language);
        QFETCH(QString, programText);
        QFETCH(QString, qtText);

        {
            // The inner block ends this object's life, which the two checks after it depend on.
            const Translations translations(language);
            QVERIFY(translations.complete());
            QCOMPARE(QCoreApplication::translate("CopyCommand", "复制完成"), programText);
            QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtText);
        }
        // With the Translations object gone, both lookups must return their source texts
        // unchanged.
        QCOMPARE(QCoreApplication::translate("CopyCommand", "复制完成"),
                 QStringLiteral("复制完成"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
    }
};

// This main still creates a QCoreApplication, whose installed translators
// QCoreApplication::translate consults.
QTEST_GUILESS_MAIN(TestLanguage)
#include "tst_language.moc"
