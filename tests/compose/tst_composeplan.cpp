/*
 * Checks the compose planning steps one at a time: how an input's output name is derived, how
 * folders and wildcard patterns expand into sorted pictures, how a plan places outputs and refuses
 * tasks, and how many workers a batch gets. Each test calls one free function with a chosen input
 * and compares the result. expandInputs produces the ComposeInput list that planCompose then turns
 * into tasks. Tests that touch the disk build their files in a fresh temporary folder.
 */
#include "compose/composebatch.h"
#include "compose/composeinputs.h"
#include "compose/composeplan.h"
#include "tests/support/infolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// Creates any missing parent folders first, so nested paths like shots/deep/z.bmp can be made in
// one call. Returns true only when the file opened and exactly one byte was written.
bool touch(const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

} // namespace

class TestComposePlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the input's relative path, the --format value (empty when not given) and the
    // expected output name. Writable extensions stay as written, even in upper case. Other
    // extensions, or none, become png. A given format replaces only the last extension, so a.b.jpg
    // becomes a.b.bmp. Any subfolder part is kept.
    void outputNamesKeepOrChangeTheExtension_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("writable kept") << "photo.jpg"
                                       << ""
                                       << "photo.jpg";
        QTest::newRow("writable kept in its case") << "photo.JPEG"
                                                   << ""
                                                   << "photo.JPEG";
        QTest::newRow("gif becomes png") << "chelsea.gif"
                                         << ""
                                         << "chelsea.png";
        QTest::newRow("no extension becomes png") << "picture"
                                                  << ""
                                                  << "picture.png";
        QTest::newRow("--format renames") << "chelsea.gif"
                                          << "png"
                                          << "chelsea.png";
        QTest::newRow("--format renames a writable one") << "a.b.jpg"
                                                         << "bmp"
                                                         << "a.b.bmp";
        QTest::newRow("subfolder kept") << "2024/may/x.heic"
                                        << ""
                                        << "2024/may/x.png";
    }

    void outputNamesKeepOrChangeTheExtension()
    {
        QFETCH(QString, relative);
        QFETCH(QString, format);
        QFETCH(QString, name);
        QCOMPARE(outputNameFor(relative, format), name);
    }

    // Each entry in found is written as path=relative. The relative part is measured from the
    // folder that was given, or is just the file name when a pattern matched the file. notes.txt
    // is left out of every folder result, so only pictures are listed.
    void foldersAndPatternsYieldTheirPicturesSorted_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("found"); // path=relative
        QTest::newRow("folder, not recursive")
            << QStringList{"shots"} << false
            << QStringList{"shots/A.png=A.png", "shots/b.jpg=b.jpg", "shots/c.GIF=c.GIF"};
        QTest::newRow("folder, recursive")
            << QStringList{"shots"} << true
            << QStringList{"shots/A.png=A.png", "shots/b.jpg=b.jpg", "shots/c.GIF=c.GIF",
                           "shots/deep/z.bmp=deep/z.bmp"};
        QTest::newRow("pattern left by the shell")
            << QStringList{"shots/*.jpg", "one.jpg"} << false
            << QStringList{"shots/b.jpg=b.jpg", "one.jpg=one.jpg"};
        QTest::newRow("pattern in a folder name")
            << QStringList{"sh?ts/deep/*"} << false << QStringList{"shots/deep/z.bmp=z.bmp"};
        // The pattern matches the folder shots, which is then walked like a named folder; without
        // recursion its deep subfolder is not entered.
        QTest::newRow("pattern matching a folder walks it")
            << QStringList{"sho*"} << false
            << QStringList{"shots/A.png=A.png", "shots/b.jpg=b.jpg", "shots/c.GIF=c.GIF"};
        // An unmatched pattern, a missing file and "-" come back unchanged, with themselves as
        // their relative part, so a later step can report them.
        QTest::newRow("pattern matching nothing stays to fail")
            << QStringList{"*.tiff"} << false << QStringList{"*.tiff=*.tiff"};
        QTest::newRow("missing file and standard input stay")
            << QStringList{"gone.jpg", "-"} << false << QStringList{"gone.jpg=gone.jpg", "-=-"};
    }

    void foldersAndPatternsYieldTheirPicturesSorted()
    {
        QFETCH(QStringList, given);
        QFETCH(bool, recursive);
        QFETCH(QStringList, found);
        QTemporaryDir work;
        InFolder here(work.path());
        // The files are created out of sorted order, with upper and lower case mixed, so the
        // expected lists prove that expansion sorts.
        for (const char *file : {"shots/b.jpg", "shots/A.png", "shots/c.GIF", "shots/notes.txt",
                                 "shots/deep/z.bmp", "one.jpg"})
            QVERIFY(touch(QString::fromLatin1(file)));

        QStringList expanded;
        for (const ComposeInput &input : expandInputs(given, recursive))
            expanded << input.path + '=' + input.relative;

        QCOMPARE(expanded, found);
    }

    // With an absolute pattern the paths that come back are full paths under the temporary folder,
    // sorted, although b.jpg was created first.
    void anAbsolutePatternKeepsItsRoot()
    {
        QTemporaryDir work;
        QVERIFY(touch(work.filePath("shots/b.jpg")) && touch(work.filePath("shots/a.jpg")));

        const std::vector<ComposeInput> found = expandInputs({work.filePath("sh*/*.jpg")}, false);

        QCOMPARE(found.size(), size_t(2));
        QCOMPARE(found[0].path, work.filePath("shots/a.jpg"));
        QCOMPARE(found[1].path, work.filePath("shots/b.jpg"));
    }

    // Both files are named a.gif, so only the kept subfolder keeps their outputs apart: out/a.png
    // and out/deep/a.png.
    void aRecursiveFolderKeepsItsTreeInTheOutputFolder()
    {
        QTemporaryDir work;
        InFolder here(work.path());
        QVERIFY(touch("shots/a.gif") && touch("shots/deep/a.gif"));
        ComposeOptions options;
        options.outDir = "out";

        const ComposePlan plan = planCompose(options, expandInputs({"shots"}, true));

        QVERIFY(plan.ok());
        QCOMPARE(plan.tasks.size(), size_t(2));
        QCOMPARE(plan.tasks[0].output, QStringLiteral("out/a.png"));
        QCOMPARE(plan.tasks[1].output, QStringLiteral("out/deep/a.png"));
        QVERIFY(plan.tasks[0].refusal.isEmpty() && plan.tasks[1].refusal.isEmpty());
    }

    void standardOutputTakesTheFormatAsked_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("saved");
        QTest::newRow("png by default") << "" << int(SaveFormat::Png);
        QTest::newRow("jpg") << "jpg" << int(SaveFormat::Jpeg);
        QTest::newRow("bmp") << "bmp" << int(SaveFormat::Bmp);
    }

    void standardOutputTakesTheFormatAsked()
    {
        QFETCH(QString, format);
        QFETCH(int, saved);
        ComposeOptions options;
        options.output = "-";
        options.extension = format;

        // One input that reads standard input. The plan must pick the save format from
        // options.extension alone, with Png when it is empty.
        const ComposePlan plan = planCompose(options, {{"-", "-"}});

        QVERIFY(plan.ok());
        QCOMPARE(int(plan.tasks[0].format), saved);
    }

    // The plan as a whole stays ok; only the task that cannot be written back carries a refusal.
    // The jpg task writes to its own path, and the gif task's refusal text names --in-place.
    void inPlaceRefusesWhatItCannotWriteBack()
    {
        ComposeOptions options;
        options.inPlace = true;

        const ComposePlan plan = planCompose(options, {{"a.jpg", "a.jpg"}, {"b.gif", "b.gif"}});

        QVERIFY(plan.ok());
        QCOMPARE(plan.tasks[0].output, QStringLiteral("a.jpg"));
        QVERIFY(plan.tasks[0].refusal.isEmpty());
        QVERIFY2(plan.tasks[1].refusal.contains("--in-place"), qPrintable(plan.tasks[1].refusal));
    }

    // Each row gives the jobs asked for, the number of tasks and the workers expected. Workers
    // never exceed the task count (8 jobs, 2 tasks → 2). Zero jobs means one per ideal thread, but
    // still no more than the tasks. The automatic value is clamped to at least 1 because
    // idealThreadCount can report less.
    void jobsCapTheWorkers_data()
    {
        QTest::addColumn<int>("jobs");
        QTest::addColumn<int>("tasks");
        QTest::addColumn<int>("workers");
        const int automatic = std::max(1, QThread::idealThreadCount()); // one per core
        QTest::newRow("one job") << 1 << 50 << 1;
        QTest::newRow("three jobs") << 3 << 50 << 3;
        QTest::newRow("more jobs than files") << 8 << 2 << 2;
        QTest::newRow("automatic") << 0 << 1000 << automatic;
        QTest::newRow("automatic, few files") << 0 << 1 << 1;
        // 1024 jobs are cut to four per core; with 300 tasks, a machine with 100 or more cores is
        // held at 300 instead.
        QTest::newRow("no more than four a core") << 1024 << 300 << std::min(300, 4 * automatic);
    }

    void jobsCapTheWorkers()
    {
        QFETCH(int, jobs);
        QFETCH(int, tasks);
        QFETCH(int, workers);
        QCOMPARE(workerCount(BatchSettings{jobs, 0}, size_t(tasks)), workers);
    }
};

QTEST_MAIN(TestComposePlan)
#include "tst_composeplan.moc"
