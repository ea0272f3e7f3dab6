/*
 * Checks that the window's words, its messages and Qt's own dialogs follow the Language of each
 * data row. Every test creates a Translations for that language before building any widget and
 * keeps it alive as a local for the whole test. Failure notices are caught by a ScriptedMessenger.
 * The copy confirmation and the file, colour and font dialogs are real Qt dialogs. Because those
 * calls block until the dialog closes, seeModalDialog polls from inside the dialog's event loop,
 * records what the dialog showed and then closes it so the call returns.
 */
#include "app/addresspanel.h"
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/mainwindow.h"
#include "app/qtdialogprovider.h"
#include "app/qtmessenger.h"
#include "caption/fontfaces.h"
#include "language/translations.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scriptedmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Needed so the Language column can be added to data tables and fetched.
Q_DECLARE_METATYPE(Language)

namespace {

// What a modal dialog showed before it was closed.
struct SeenDialog
{
    QString title;
    QString text; // a message box's text
    // Only visible buttons with non-empty text, in the order findChildren returns them.
    QStringList buttons;
};

// Runs `show`, which opens a modal dialog and waits for it; records the
// dialog once it is up and closes it the way the user would (the message
// box with its button, any other dialog with Escape).
SeenDialog seeModalDialog(const std::function<void()> &show)
{
    SeenDialog seen;
    // The timer and `seen` are locals that the lambda captures by reference. Both outlive the
    // blocking `show()` call, which is the only time the timer can fire. If `show()` opens no
    // modal dialog, the timer never finds one and `seen` comes back empty, so the caller's
    // comparisons fail.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ticks before the dialog is up do nothing. Stopping the timer afterwards means only the
        // first visible dialog is recorded.
        if (dialog == nullptr || !dialog->isVisible())
            return;
        poll.stop();
        seen.title = dialog->windowTitle();
        for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisible() && !button->text().isEmpty())
                seen.buttons << button->text();
        if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
            seen.text = box->text();
            // Clicking a button closes the box the way a user would; the copy test expects a box
            // with a single button.
            box->buttons().constFirst()->click();
        } else {
            // Rejecting the dialog is the same as pressing Escape, so each chooser call returns
            // without a value.
            dialog->reject();
        }
    });
    // Started before `show()`, because `show()` does not return until the dialog has closed;
    // starting the timer afterwards would be too late.
    poll.start(20);
    show();
    return seen;
}

// Shared data function for the tests whose only column is the language.
void addLanguageRows()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("Chinese") << Language::Chinese;
    QTest::newRow("English") << Language::English;
}

QString inLanguage(Language language, const char *chinese, const char *english)
{
    // The expected strings are UTF-8 literals, including the Chinese ones, so they are decoded
    // with fromUtf8.
    return QString::fromUtf8(language == Language::Chinese ? chinese : english);
}

} // namespace

// The window's words, its messages and Qt's own dialogs, in each language the
// program speaks. The window title is the program's name in both.
class TestWindowLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void controlsSpeakTheLanguage_data() { addLanguageRows(); }
    void controlsSpeakTheLanguage()
    {
        QFETCH(Language, language);
        const Translations translations(language);

        MainWindow window;
        const WindowControls &c = window.controls();

        QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));
        QCOMPARE(c.openButton->text(), inLanguage(language, "导入本地图片", "Open picture"));
        QCOMPARE(c.captionLabel->text(), inLanguage(language, "输入文字：", "Caption:"));
        QCOMPARE(c.grayButton->text(), inLanguage(language, "黑白", "Grayscale"));
        QCOMPARE(c.copyButton->text(), inLanguage(language, "点击复制", "Copy"));
        QCOMPARE(c.canvas->accessibleName(), inLanguage(language, "头像画布", "Avatar canvas"));
        QVERIFY(c.infoBox->toPlainText().startsWith(
            inLanguage(language, "MorvaneV1.0\n\n技术支持:", "MorvaneV1.0\n\nSupport: ")));
        // Not words: the sample caption and the address stay as they are.
        QCOMPARE(c.captionEdit->text(), QStringLiteral("   Velkin  "));
        QCOMPARE(c.addressEdit->text(), QStringLiteral("www.example.com"));
    }

    // The real message box: the confirmation's title is "OK" in both languages,
    // its words and Qt's button follow the language.
    void copyConfirmationSpeaksTheLanguage_data() { addLanguageRows(); }
    void copyConfirmationSpeaksTheLanguage()
    {
        QFETCH(Language, language);
        const Translations translations(language);
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *panel = window.findChild<AddressPanel *>();
        QVERIFY(panel);
        // The clipboard is scripted, but the messenger is a real QtMessenger parented to the
        // window, so the confirmation is a genuine QMessageBox that seeModalDialog can find.
        panel->replaceSeams(std::make_unique<ScriptedClipboard>(),
                            std::make_unique<QtMessenger>(&window));

        const SeenDialog seen = seeModalDialog([panel] { panel->copyAddress(); });

        QCOMPARE(seen.title, QStringLiteral("OK"));
        QCOMPARE(seen.text, inLanguage(language, "复制完成", "Copied"));
        QCOMPARE(seen.buttons, QStringList{inLanguage(language, "确定", "OK")});
    }

    void failureMessagesSpeakTheLanguage_data() { addLanguageRows(); }
    void failureMessagesSpeakTheLanguage()
    {
        QFETCH(Language, language);
        const Translations translations(language);
        MainWindow window;
        auto messenger = std::make_unique<ScriptedMessenger>();
        ScriptedMessenger *said = messenger.get();
        window.setMessenger(std::move(messenger));
        // The folder is never created, so opening must fail with "file does not exist".
        const QString missing = QDir::temp().filePath(QStringLiteral("morvane-missing/photo.jpg"));

        QVERIFY(!window.openPicture(missing));

        // Exactly one notice: a failed open must not report twice.
        QCOMPARE(said->notices.size(), 1);
        const Notice &notice = said->notices.first();
        QCOMPARE(notice.title, inLanguage(language, "无法打开图片", "Cannot open the picture"));
        const QString expected = inLanguage(language, "无法打开 %1：\n文件不存在",
                                            "Cannot open %1:\nThe file does not exist");
        // The path appears with native separators, for example backslashes on Windows.
        QCOMPARE(notice.text, expected.arg(QDir::toNativeSeparators(missing)));
    }

    // Each of Qt's dialogs the window opens: its title is the program's, its
    // buttons are Qt's, and both follow the language.
    void dialogsSpeakTheLanguage_data()
    {
        QTest::addColumn<Language>("language");
        // Chooses which provider call the test makes: "open", "save", "colour", or anything else
        // for the font dialog.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("cancel");

        const Language zh = Language::Chinese;
        const Language en = Language::English;
        QTest::newRow("open, Chinese") << zh << "open"
                                       << "打开图片"
                                       << "取消";
        QTest::newRow("open, English") << en << "open"
                                       << "Open Picture"
                                       << "Cancel";
        QTest::newRow("save, Chinese") << zh << "save"
                                       << "保存图片"
                                       << "取消";
        QTest::newRow("save, English") << en << "save"
                                       << "Save Picture"
                                       << "Cancel";
        QTest::newRow("colour, Chinese") << zh << "colour"
                                         << "选择颜色"
                                         << "取消";
        QTest::newRow("colour, English") << en << "colour"
                                         << "Choose Color"
                                         << "Cancel";
        QTest::newRow("font, Chinese") << zh << "font"
                                       << "选择字体"
                                       << "取消";
        QTest::newRow("font, English") << en << "font"
                                       << "Choose Font"
                                       << "Cancel";
    }

    void dialogsSpeakTheLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QString, cancel);
        const Translations translations(language);
        QWidget window;
        QtDialogProvider provider(&window);
        // Starts true, so the final check passes only if the call actually ran and came back
        // without a value.
        bool answered = true;

        const SeenDialog seen = seeModalDialog([&] {
            if (dialog == QLatin1String("open"))
                answered = provider.chooseFile(FileDialogKind::Open, QString(), {}, 0).has_value();
            else if (dialog == QLatin1String("save"))
                answered = provider.chooseFile(FileDialogKind::Save, QString(), {}, 0).has_value();
            else if (dialog == QLatin1String("colour"))
                answered = provider.chooseColor(Qt::white, ColorChannels::WithAlpha).has_value();
            else
                answered =
                    provider.chooseFont(CaptionFont{QStringLiteral("微软雅黑"), 20.0f}).has_value();
        });

        QCOMPARE(seen.title, title);
        // On failure, prints the buttons that were seen.
        QVERIFY2(seen.buttons.contains(cancel), qPrintable(seen.buttons.join(QLatin1String(", "))));
        QVERIFY(!answered);
    }
};

QTEST_MAIN(TestWindowLanguage)
#include "tst_windowlanguage.moc"
