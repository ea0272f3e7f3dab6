/*
 * Runs the whole compose command against prepared files and checks the single failure line it
 * writes to standard error. initTestCase makes a readable picture, a file that is not a picture,
 * and a plain file named blocker that a later output path uses as if it were a folder. Each row
 * then names an input, a destination and the text the line must hold.
 */
#include "caption/fontfaces.h"
#include "tests/compose/composerun.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>

class TestComposeReporter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Font substitutions are installed before any caption is drawn. The files made here live for
    // the whole test case in m_folder.
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(m_folder.filePath("good.png")));
        QFile broken(m_folder.filePath("broken.jpg"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not a picture") > 0);
        // A file where a folder should be: no output can be written below it.
        QFile blocker(m_folder.filePath("blocker"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }

    // A failure line names the input, and the output once the picture was
    // read and the failure was the output's; each path once, natively.
    void aFailureNamesTheOutputWhenItGotThatFar_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QStringList>("destination");
        QTest::addColumn<QString>("output"); // empty: not named
        QTest::addColumn<QString>("reason");
        // The output column is empty when the line must not name an output. That is the case for a
        // missing or unreadable input, because the picture was never read.
        QTest::newRow("missing input") << "missing.png" << QStringList{"-o", "out.png"} << ""
                                       << "文件不存在";
        QTest::newRow("damaged input in a folder batch")
            << "broken.jpg" << QStringList{"--out-dir", "made"} << ""
            << "broken.jpg";
        QTest::newRow("output that cannot be written")
            << "good.png" << QStringList{"-o", "blocker/out.png"} << "blocker/out.png"
            << "图片没有保存";
    }

    void aFailureNamesTheOutputWhenItGotThatFar()
    {
        QFETCH(QString, input);
        QFETCH(QStringList, destination);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        // The command is given relative names, so it runs with m_folder as the current folder. The
        // old folder is restored before any comparison, because a failing QCOMPARE returns at once
        // and would otherwise leave the current folder changed for later tests.
        const QString current = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_folder.path()));

        const ComposeRun run = runComposeCommand(QStringList{"--text", "a"} + destination << input);

        QDir::setCurrent(current);
        QCOMPARE(run.status, 1);
        // Only lines carrying the failure prefix are counted. Exactly one must appear, and it must
        // start with the input as given.
        const QStringList failures = run.err.split('\n').filter(QStringLiteral("失败："));
        QCOMPARE(failures.size(), 1);
        const QString &line = failures.constFirst();
        QVERIFY2(line.startsWith("失败：" + input), qPrintable(line));
        QVERIFY2(line.contains(reason), qPrintable(line));
        // The arrow separator appears only when an output is named. The output must appear once,
        // in native separators, so a path printed twice or with forward slashes on Windows fails
        // the check.
        QCOMPARE(line.contains(" → "), !output.isEmpty());
        if (!output.isEmpty())
            QCOMPARE(line.count(QDir::toNativeSeparators(output)), 1);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestComposeReporter)
#include "tst_composereporter.moc"
