/*
 * Tests BackgroundLoad, which runs a loader function on a thread of its own and hands back its
 * LoadedPicture through take. Each data case writes a file into a temporary folder, loads it once
 * here and once in the background, and compares every field. Further cases check the error for a
 * missing file, and that the loader and the finished callback each run once on the worker thread.
 * The last case checks that dropping an unread load waits for its thread.
 */
#include "picture/backgroundload.h"
#include "picture/picturememory.h"
#include "picturefixtures.h"

#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>

using namespace fixtures;

namespace {

// Which step, if any, a load should find short of memory; it is registered as a metatype below so
// it can sit in the data table.
enum class Shortage { None, DecodeTarget };

// loadPicture, with memory running out at one step on the thread it runs on.
LoadedPicture loadShort(const QString &path, Shortage shortage)
{
    switch (shortage) {
    case Shortage::DecodeTarget: {
        // The shortage holds only while this object lives, which is why loadPicture is called
        // inside this block.
        const SimulatedMemoryShortage shortOf(PictureStep::DecodeTarget);
        return loadPicture(path);
    }
    case Shortage::None:
        break;
    }
    return loadPicture(path);
}

} // namespace

Q_DECLARE_METATYPE(Shortage)

// A picture loaded on a thread of its own comes out exactly as one loaded
// on the calling thread: pixels, warnings, errors and their kinds.
class TestBackgroundLoad : public QObject
{
    Q_OBJECT

private:
    // The folder and every file written into it are deleted together with the test object.
    QTemporaryDir m_dir;
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(name);
        // An empty path tells the caller that the file could not be written.
        return writeFile(path, bytes) ? path : QString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void givesWhatLoadingHereGives_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Shortage>("shortage");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<bool>("warns");

        const QByteArray photo = encode(quadrants(1200, 900), "jpeg");
        QByteArray damaged = photo;
        // Forty zero bytes laid over the middle of the scan data still let the picture open, but
        // with a warning.
        damaged.replace(damaged.size() / 2, 40, QByteArray(40, '\0'));
        QTest::newRow("JPEG") << photo << Shortage::None << true << false;
        QTest::newRow("JPEG cut short, filled black")
            << photo.left(photo.size() * 2 / 3) << Shortage::None << true << true;
        QTest::newRow("JPEG damaged inside") << damaged << Shortage::None << true << true;
        QTest::newRow("JPEG turned by EXIF")
            << withExifOrientation(photo, 6) << Shortage::None << true << false;
        QTest::newRow("PNG") << encode(quadrants(300, 200), "png") << Shortage::None << true
                             << false;
        QTest::newRow("not a picture") << QByteArray(300, 'x') << Shortage::None << false << false;
        // With no memory for the pixel buffer, the load fails and gives no warning.
        QTest::newRow("out of memory for the pixels")
            << photo << Shortage::DecodeTarget << false << false;
    }

    void givesWhatLoadingHereGives()
    {
        QFETCH(QByteArray, file);
        QFETCH(Shortage, shortage);
        QFETCH(bool, opens);
        QFETCH(bool, warns);
        const QString path = write(QStringLiteral("picture"), file);
        const LoadedPicture here = loadShort(path, shortage);

        // The lambda calls loadShort itself, so the shortage is set up on whichever thread
        // BackgroundLoad runs the loader.
        BackgroundLoad load(path, {},
                            [shortage](const QString &p) { return loadShort(p, shortage); });
        // take waits for the worker to finish and returns what the loader produced.
        const LoadedPicture there = load.take();

        QCOMPARE(there.image, here.image);
        QCOMPARE(there.image.format(), here.image.format());
        QCOMPARE(there.warning, here.warning);
        QCOMPARE(there.error, here.error);
        QCOMPARE(there.errorKind, here.errorKind);
        QCOMPARE(there.ok(), opens);
        QCOMPARE(!there.warning.isEmpty(), warns);
    }

    void missingFileTellsWhy()
    {
        BackgroundLoad load(m_dir.filePath(QStringLiteral("missing.jpg")));
        const LoadedPicture loaded = load.take();
        QVERIFY(!loaded.ok());
        QCOMPARE(loaded.error, loadPicture(m_dir.filePath(QStringLiteral("missing.jpg"))).error);
    }

    // The loader runs elsewhere while the caller goes on, and tells when
    // it is done from its own thread.
    void loadsOnAnotherThreadAndSaysWhenDone()
    {
        // The semaphore starts at zero, so the loader blocks in acquire until the test releases
        // it, which makes the isFinished check before it reliably false.
        QSemaphore mayLoad;
        std::atomic<QThread *> loadedOn{nullptr};
        std::atomic<QThread *> finishedOn{nullptr};
        std::atomic<int> finishedCalls{0};
        const QString path = write(QStringLiteral("small.png"), encode(quadrants(8, 8), "png"));
        BackgroundLoad load(
            path,
            [&] {
                finishedOn = QThread::currentThread();
                ++finishedCalls;
            },
            [&](const QString &p) {
                mayLoad.acquire();
                loadedOn = QThread::currentThread();
                return loadPicture(p);
            });

        QVERIFY(!load.isFinished()); // held back until released
        mayLoad.release();
        const LoadedPicture loaded = load.take();

        QVERIFY(loaded.ok());
        QVERIFY(load.isFinished());
        QCOMPARE(finishedCalls.load(), 1);
        QVERIFY(loadedOn.load() != QThread::currentThread());
        // The finished callback runs on the loader's thread, not on the test's.
        QCOMPARE(finishedOn.load(), loadedOn.load());
        QCOMPARE(load.path(), path);
    }

    // Dropped unread while its thread still works: the destructor waits for
    // the thread, which would otherwise write into freed memory (the
    // sanitizer run catches that).
    void droppedWhileLoadingWaitsForTheThread()
    {
        std::atomic<bool> done{false};
        const QString path =
            write(QStringLiteral("photo.jpg"), encode(quadrants(1500, 1000), "jpeg"));
        {
            BackgroundLoad load(
                path, [&] { done = true; },
                [](const QString &p) {
                    // The sleep keeps the thread busy past the end of the block, so the destructor
                    // runs while loading is still under way.
                    QThread::msleep(30);
                    return loadPicture(p);
                });
        }
        // done can only be true here if the destructor waited for the load and its callback to
        // finish.
        QVERIFY(done.load());
    }
};

QTEST_GUILESS_MAIN(TestBackgroundLoad)
#include "tst_backgroundload.moc"
