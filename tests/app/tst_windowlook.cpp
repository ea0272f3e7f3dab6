/*
 * Compares a grab of the freshly shown main window, in each language, with a stored PNG, pixel by
 * pixel. Each row keeps a Translations object for its language for the whole row, builds the
 * window with or without remembered choices, waits until it is exposed and grabs it as RGB32. With
 * the update variable set to 1, the grab replaces the reference and the row is skipped. Otherwise
 * a size mismatch or any differing pixel fails the row, and the failing grab is saved to the
 * system temp folder.
 */
#include "app/mainwindow.h"
#include "app/rememberedchoices.h"
#include "caption/fontfaces.h"
#include "language/translations.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Lets Language be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Language)

// The window at its design size, with the start-up portrait, compared pixel for
// pixel with a reviewed screenshot in each language. Set MORVANE_UPDATE_REFERENCE=1
// to write new references after a deliberate change of the window's look, then
// look at them.
class TestWindowLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void startUpWindowLooksAsReviewed_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<bool>("withEmptySettings"); // as the program starts on first use
        QTest::newRow("Chinese") << Language::Chinese << QStringLiteral("window-zh_CN.png")
                                 << false;
        QTest::newRow("English") << Language::English << QStringLiteral("window-en.png") << false;
        // The empty-settings rows share their language's reference, so a first start must look
        // exactly like a normal start.
        QTest::newRow("Chinese, empty settings")
            << Language::Chinese << QStringLiteral("window-zh_CN.png") << true;
        QTest::newRow("English, empty settings")
            << Language::English << QStringLiteral("window-en.png") << true;
    }

    void startUpWindowLooksAsReviewed()
    {
        QFETCH(Language, language);
        QFETCH(QString, reference);
        QFETCH(bool, withEmptySettings);
        const Translations translations(language);
        QTemporaryDir settingsFolder;
        // With empty settings the choices live in a file that does not yet exist in a new
        // temporary folder; otherwise nullptr is passed.
        MainWindow window(withEmptySettings
                              ? std::make_unique<RememberedChoices>(
                                    settingsFolder.filePath(QStringLiteral("Morvane.conf")))
                              : nullptr);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both images are converted to RGB32 so pixel() values compare alike whatever formats the
        // grab and the loaded PNG come in.
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QString referencePath =
            QStringLiteral(MORVANE_SOURCE_DIR "/tests/app/reference/") + reference;
        // Only the exact value 1 writes references; a missing or unparsable variable gives 0.
        if (qEnvironmentVariableIntValue("MORVANE_UPDATE_REFERENCE") == 1) {
            QVERIFY(shot.save(referencePath));
            QSKIP("reference written; look at it before committing");
        }
        const QImage expected = QImage(referencePath).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("cannot read ") + referencePath));
        QCOMPARE(shot.size(), expected.size());

        // No tolerance: a single differing pixel fails the row.
        int differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                differing += shot.pixel(x, y) != expected.pixel(x, y);
        if (differing != 0) {
            // The file is named after the reference, for example seen-window-en.png, so both rows
            // of one language write the same file.
            const QString seen = QDir::temp().filePath(QStringLiteral("seen-") + reference);
            shot.save(seen);
            QFAIL(qPrintable(QStringLiteral("%1 pixels differ from the reference; the window as "
                                            "seen is in %2")
                                 .arg(differing)
                                 .arg(seen)));
        }
    }
};

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
