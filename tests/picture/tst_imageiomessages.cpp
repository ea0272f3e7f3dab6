/*
 * Tests ImageIoMessages, a collector that, while it lives, sorts the warnings logged on its own
 * thread into damage and memory shortage. Each row logs one decoder-style line through qWarning
 * and checks both flags. Collectors nest: only the innermost one on a thread hears a line, and
 * lines from other threads are never counted. Also tests takeVerboseFlag, which removes every
 * --verbose before a -- from a C-style argument list, shrinking argc and keeping argv
 * null-terminated.
 */
#include <QTest>

#include <thread>
#include <vector>

#include "picture/imageiomessages.h"

// Qt's decoders speak only through log lines; the ones that say a picture
// is damaged or memory ran out must be recognised, each on its own thread.

class TestImageIoMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recognisesWhatMatters_data();
    void recognisesWhatMatters();
    void collectsOnlyItsOwnThread();
    void takesTheVerboseFlag_data();
    void takesTheVerboseFlag();
};

void TestImageIoMessages::recognisesWhatMatters_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("damage");
    QTest::addColumn<bool>("memory");

    // Lines that report damaged JPEG data set damage only.
    QTest::newRow("jpeg data ends early")
        << "Corrupt JPEG data: premature end of data segment" << true << false;
    QTest::newRow("jpeg bytes before a marker")
        << "Corrupt JPEG data: 3 extraneous bytes before marker 0xd9" << true << false;
    QTest::newRow("jpeg file ends early") << "Premature end of JPEG file" << true << false;
    // A progression warning on a picture that still decodes whole is neither damage nor a memory
    // shortage, nor is the PNG profile warning below.
    QTest::newRow("jpeg odd progression, picture whole")
        << "Inconsistent progression sequence for component 0 coefficient 1" << false << false;
    QTest::newRow("png known profile")
        << "libpng warning: iCCP: known incorrect sRGB profile" << false << false;
    // Both of Qt's refusals to allocate count as a memory shortage, not as damage.
    QTest::newRow("qt out of memory")
        << "QImage: out of memory, returning null image" << false << true;
    QTest::newRow("qt allocation limit")
        << "QImageIOHandler: Rejecting image as it exceeds the current allocation limit of 572 "
           "megabytes"
        << false << true;
}

void TestImageIoMessages::recognisesWhatMatters()
{
    QFETCH(QString, line);
    QFETCH(bool, damage);
    QFETCH(bool, memory);

    // The collector is made before the line is logged, so it is listening when the warning
    // arrives.
    ImageIoMessages messages;
    // QtTest fails the row if this warning never reaches its own handler, so the collector must
    // let lines through as well as note them.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    qWarning("%s", qPrintable(line));

    QCOMPARE(messages.sawDamage(), damage);
    QCOMPARE(messages.sawMemoryShortage(), memory);
}

void TestImageIoMessages::collectsOnlyItsOwnThread()
{
    ImageIoMessages outer;
    {
        ImageIoMessages inner;
        // Joining the thread before checking makes sure its warning has been logged, so the check
        // proves that lines from another thread are ignored.
        std::thread([] { qWarning("Corrupt JPEG data: from another decoding"); }).join();
        QVERIFY(!inner.sawDamage());
        qWarning("Corrupt JPEG data: from this decoding");
        QVERIFY(inner.sawDamage());
    }
    // Lines logged while inner was alive went to inner alone; once inner is gone, outer hears the
    // next line.
    QVERIFY(!outer.sawDamage()); // the innermost collector alone hears a line
    qWarning("Premature end of JPEG file");
    QVERIFY(outer.sawDamage());
}

void TestImageIoMessages::takesTheVerboseFlag_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<bool>("verbose");

    // --verbose may appear anywhere before --. Every copy is removed and the flag is reported
    // once. After --, a --verbose is treated as a file name and left in place.
    QTest::newRow("none") << QStringList{"a.jpg"} << QStringList{"a.jpg"} << false;
    QTest::newRow("first") << QStringList{"--verbose", "compose", "-o", "x.png"}
                           << QStringList{"compose", "-o", "x.png"} << true;
    QTest::newRow("among compose's options") << QStringList{"compose", "--verbose", "--text", "Hi"}
                                             << QStringList{"compose", "--text", "Hi"} << true;
    QTest::newRow("twice") << QStringList{"--verbose", "--verbose"} << QStringList{} << true;
    QTest::newRow("a file of that name after --")
        << QStringList{"--", "--verbose"} << QStringList{"--", "--verbose"} << false;
}

void TestImageIoMessages::takesTheVerboseFlag()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, remaining);
    QFETCH(bool, verbose);
    // The first entry stands for the program name. storage owns the bytes; argv points into them,
    // so storage must not grow after the pointers are taken.
    std::vector<QByteArray> storage{"morvane"};
    for (const QString &argument : arguments)
        storage.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &argument : storage)
        argv.push_back(argument.data());
    // Like a real argv, the list ends with a null pointer that argc does not count.
    argv.push_back(nullptr);
    int argc = int(storage.size());

    const bool found = takeVerboseFlag(argc, argv.data());

    QCOMPARE(found, verbose);
    QStringList left;
    // Starts at 1 to skip the program name and reads only the argc entries that are left after the
    // call.
    for (int i = 1; i < argc; ++i)
        left << QString::fromUtf8(argv[size_t(i)]);
    QCOMPARE(left, remaining);
    // After removing entries, the slot at the new argc must still be null.
    QCOMPARE(argv[size_t(argc)], nullptr);
}

QTEST_GUILESS_MAIN(TestImageIoMessages)
#include "tst_imageiomessages.moc"
