#include "app/mainwindow.h"
#include "app/startup.h"

#include <QApplication>
#include <QDir>
#include <QtTest>

// The window at its design size, with the start-up portrait, compared pixel for
// pixel with a reviewed screenshot. Set MORVANE_UPDATE_REFERENCE=1 to write a new
// reference after a deliberate change of the window's look, then look at it.
class TestWindowLook : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareApplication(*qobject_cast<QApplication *>(qApp)); }

    void startUpWindowLooksAsReviewed()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage().convertToFormat(QImage::Format_RGB32);

        const QString reference =
            QStringLiteral(MORVANE_SOURCE_DIR "/tests/app/reference/window-zh_CN.png");
        if (qEnvironmentVariableIntValue("MORVANE_UPDATE_REFERENCE") == 1) {
            QVERIFY(shot.save(reference));
            QSKIP("reference written; look at it before committing");
        }
        const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!expected.isNull(), qPrintable(QStringLiteral("cannot read ") + reference));
        QCOMPARE(shot.size(), expected.size());

        int differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                differing += shot.pixel(x, y) != expected.pixel(x, y);
        if (differing != 0) {
            const QString seen = QDir::temp().filePath(QStringLiteral("window-seen.png"));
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
