/*
 * Tests the command-line parser and the opening of a picture named on it. Each parsing row passes
 * arguments, after the program name, to parseCommandLine and checks the action, the picture path,
 * the exit status, and parts of standard output and error. The window test shows a main window and
 * asks it to open a picture once shown. It checks that nothing changes before the event loop runs,
 * and that afterwards either the picture arrives or one notice names the missing path.
 */
#include "app/canvas.h"
#include "app/commandline.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "tests/support/scriptedmessenger.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

// Lets the action enum be a column of test data.
Q_DECLARE_METATYPE(CommandLine::Action)

class TestCommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void parsing_data()
    {
        using A = CommandLine::Action;
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<A>("action");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("output"); // part of standard output
        QTest::addColumn<QString>("error");  // part of standard error
        // An empty output or error column also requires the parser to write nothing there.
        QTest::newRow("nothing") << QStringList{} << A::OpenWindow << "" << 0 << ""
                                 << "";
        QTest::newRow("a picture")
            << QStringList{"头像 1.jpg"} << A::OpenWindow << "头像 1.jpg" << 0 << ""
            << "";
        // Existence is the loader's to judge, in the window, with its message.
        QTest::newRow("missing file")
            << QStringList{"/nowhere/gone.png"} << A::OpenWindow << "/nowhere/gone.png" << 0 << ""
            << "";
        // A file URL comes back as a local path with its percent escapes decoded, so %20 becomes a
        // space.
        QTest::newRow("file url") << QStringList{"file:///pictures/a%20b.png"} << A::OpenWindow
                                  << "/pictures/a b.png" << 0 << ""
                                  << "";
        QTest::newRow("dash-led name after --")
            << QStringList{"--", "-odd.png"} << A::OpenWindow << "-odd.png" << 0 << ""
            << "";
        // Qt's own options and their values are passed over, leaving a.png as the picture.
        QTest::newRow("qt's own option")
            << QStringList{"-style", "fusion", "a.png"} << A::OpenWindow << "a.png" << 0 << ""
            << "";
        QTest::newRow("--help") << QStringList{"--help"} << A::Exit << "" << 0 << "用法：morvane"
                                << "";
        // Help wins over a picture given before it, and the help text mentions --version.
        QTest::newRow("-h with a picture")
            << QStringList{"a.png", "-h"} << A::Exit << "" << 0 << "--version"
            << "";
        QTest::newRow("--version")
            << QStringList{"--version"} << A::Exit << "" << 0 << "Morvane 1.00\n"
            << "";
        QTest::newRow("-v") << QStringList{"-v"} << A::Exit << "" << 0 << "Morvane 1.00\n"
                            << "";
        QTest::newRow("bad option") << QStringList{"--bogus", "a.png"} << A::Exit << "" << 2 << ""
                                    << "未知选项 --bogus";
        // -hv is refused whole rather than read as -h and -v.
        QTest::newRow("bundled letters are not split")
            << QStringList{"-hv"} << A::Exit << "" << 2 << ""
            << "未知选项 -hv";
        QTest::newRow("two pictures") << QStringList{"a.png", "b.png"} << A::Exit << "" << 2 << ""
                                      << "一次只能打开一张图片";
        QTest::newRow("qt option without value")
            << QStringList{"-platform"} << A::Exit << "" << 2 << ""
            << "-platform";
    }

    void parsing()
    {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine::Action, action);
        QFETCH(QString, picture);
        QFETCH(int, status);
        QFETCH(QString, output);
        QFETCH(QString, error);

        // The program name goes first, as in argv, so the rows list only the arguments.
        const CommandLine parsed = parseCommandLine(QStringList{"morvane"} + arguments);

        QCOMPARE(parsed.action, action);
        QCOMPARE(parsed.picture, picture);
        QCOMPARE(parsed.exitStatus, status);
        QVERIFY2(parsed.output.contains(output), qPrintable(parsed.output));
        QVERIFY2(parsed.error.contains(error), qPrintable(parsed.error));
        // contains() of an empty string always holds, so these two checks are what make an empty
        // column mean that nothing was written.
        QCOMPARE(parsed.output.isEmpty(), output.isEmpty());
        QCOMPARE(parsed.error.isEmpty(), error.isEmpty());
        if (status == 2)
            QVERIFY(parsed.error.contains(QStringLiteral("morvane --help")));
    }

    void windowOpensTheGivenPictureOnceShown_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::newRow("picture") << true;
        QTest::newRow("missing") << false;
    }

    void windowOpensTheGivenPictureOnceShown()
    {
        QFETCH(bool, exists);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("given.png"));
        QImage given(64, 40, QImage::Format_RGB32);
        given.fill(qRgb(10, 200, 90));
        if (exists)
            QVERIFY(given.save(path));
        MainWindow window;
        auto scripted = std::make_unique<ScriptedMessenger>();
        ScriptedMessenger *messages = scripted.get();
        window.setMessenger(std::move(scripted));
        const QImage portrait = window.canvas()->surface().picture().copy();

        window.show();
        openPictureWhenShown(window, parseCommandLine({"morvane", path}).picture);
        // The open is queued, so right after the call the canvas still holds the start-up picture.
        QCOMPARE(window.canvas()->surface().picture(), portrait); // not before the loop runs

        if (exists) {
            // QTRY spins the event loop until the canvas shows the picture at its own 64x40 size.
            QTRY_COMPARE(window.canvas()->transform().scaledSize(), given.size());
            QCOMPARE(window.canvas()->surface().picture(), given);
            QVERIFY(messages->notices.isEmpty());
        } else {
            // A missing file yields exactly one notice, naming the path with native separators,
            // and the start-up picture stays.
            QTRY_COMPARE(messages->notices.size(), 1);
            QVERIFY(messages->notices[0].text.contains(QDir::toNativeSeparators(path)));
            QCOMPARE(window.canvas()->surface().picture(), portrait);
        }
    }
};

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
