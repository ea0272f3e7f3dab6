#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#ifndef Q_OS_WIN
#include <sys/statvfs.h>
#include <unistd.h>
#endif

#include "../support/filesizelimit.h"
#include "picture/pictureloader.h"
#include "picture/picturesaver.h"
#include "picturefixtures.h"

using namespace fixtures;

namespace {

const char fullDiskFlag[] = "--save-onto-full-disk";
const char readOnlyDiskFlag[] = "--save-onto-read-only-disk";

// Incompressible, so even JPEG needs megabytes for it.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (random.generate() & 0xFFFFFFu);
    }
    return image;
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Where a full disk stops the new picture: before its first byte, halfway,
// or at its last bytes, which are still in the file's buffer when the
// writer is done; or the disk takes it all and only the final rename over
// the old file is refused.
enum class Strike { FirstByte, Halfway, LastBufferedBytes, Rename };

#ifndef Q_OS_WIN
const QImage &newPicture()
{
    // Its bitmap is 120 054 bytes: not a whole number of disk pages, so the
    // last bytes need a page of their own.
    static const QImage picture = noise(200, 200);
    return picture;
}

// The bytes of the new picture that the disk will still take.
qint64 roomFor(Strike strike, qint64 size, qint64 page)
{
    switch (strike) {
    case Strike::FirstByte:
        return 0;
    case Strike::Halfway:
        return size / 2 / page * page;
    case Strike::LastBufferedBytes:
        return size / page * page;
    case Strike::Rename:
        break;
    }
    return size + page;
}
#endif

#ifndef Q_OS_WIN
// Fills the disk holding `folder` until only `room` bytes are free.
bool fillDisk(const QString &folder, qint64 room)
{
    struct statvfs disk = {};
    if (statvfs(QFile::encodeName(folder).constData(), &disk) != 0)
        return false;
    const qint64 free = qint64(disk.f_bavail) * qint64(disk.f_frsize);
    return room <= free && writeFile(QDir(folder).filePath("filler"), QByteArray(free - room, 'x'));
}

// Runs inside a private mount namespace where `folder` is a 1 MiB tmpfs:
// keeps a small picture there (unless the script already put a file in the
// way of the rename), fills the disk as `strike` says, then overwrites the
// small picture with one that does not fit.
int saveOntoFullDisk(const QString &folder, const QString &name, Strike strike)
{
    const QString target = QDir(folder).filePath(name);
    if (strike != Strike::Rename && !savePicture(quadrants(64, 32), target).ok)
        return 3;
    const QByteArray before = readFile(target);
    const qint64 size = encodePicture(newPicture(), saveFormatForName(name)).size();
    if (!fillDisk(folder, roomFor(strike, size, 4096)))
        return 4;
    const SaveResult result = savePicture(newPicture(), target);
    QTextStream out(stdout);
    out << "ok:" << int(result.ok) << "\nerror:" << result.error
        << "\nintact:" << int(readFile(target) == before)
        << "\nentries:" << entries(folder).join('/') << "\n";
    return 0;
}
#endif

// Runs inside a private mount namespace where `folder` is a tmpfs mounted
// read-only that holds old.png, whose own permissions allow writing.
int saveOntoReadOnlyDisk(const QString &folder)
{
    QTextStream out(stdout);
    out << "existing:" << savePicture(quadrants(8, 8), QDir(folder).filePath("old.png")).error
        << "\nnew:" << savePicture(quadrants(8, 8), QDir(folder).filePath("new.png")).error << "\n";
    return 0;
}

#ifndef Q_OS_WIN
QMap<QString, QString> fields(const QByteArray &output)
{
    QMap<QString, QString> map;
    for (const QString &line : QString::fromUtf8(output).split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            map.insert(line.left(colon), line.mid(colon + 1));
    }
    return map;
}
#endif

} // namespace

Q_DECLARE_METATYPE(Strike)

class TestPictureSaver : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QImage picture_ = quadrants(64, 32);
    int rowsSaved_ = 0;
    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void savesInTheFormatTheNameAsks_data();
    void savesInTheFormatTheNameAsks();
    void explicitFormatKeepsTheName();
    void pngIsCompressedAndLossless();
    void failureLeavesEverythingAsItWas_data();
    void failureLeavesEverythingAsItWas();
    void fullDiskLeavesOldFileIntact_data();
    void fullDiskLeavesOldFileIntact();
    void cutShortWriteLeavesOldFileIntact_data();
    void cutShortWriteLeavesOldFileIntact();
    void readOnlyDiskIsNamedAsSuch();
};

void TestPictureSaver::savesInTheFormatTheNameAsks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<int>("tolerance"); // per channel, away from quadrant edges

    const QByteArray bmp("BM"), jpeg("\xFF\xD8\xFF", 3), png("\x89PNG\r\n\x1A\n", 8);
    QTest::newRow(".bmp") << "a.bmp" << bmp << 0;
    QTest::newRow(".BMP") << "b.BMP" << bmp << 0;
    QTest::newRow(".jpg") << "c.jpg" << jpeg << 8;
    QTest::newRow(".JPEG") << "d.JPEG" << jpeg << 8;
    QTest::newRow(".png") << "e.png" << png << 0;
    QTest::newRow(".Png") << "f.Png" << png << 0;
    QTest::newRow("no extension") << "g" << bmp << 0;
    QTest::newRow(".txt") << "h.txt" << bmp << 0;
    QTest::newRow("only the last extension counts") << "i.png.bak" << bmp << 0;
    QTest::newRow("chinese name with spaces") << "头像 配 文字 .png" << png << 0;
}

void TestPictureSaver::savesInTheFormatTheNameAsks()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    QFETCH(int, tolerance);
    // Rows differ only in case (".bmp", ".BMP"): one folder each even where
    // file names ignore case.
    const QString folder = path(QString::number(++rowsSaved_));
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(name);
    const SaveResult result = savePicture(picture_, file);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(entries(folder), QStringList{name}); // the name as given, nothing left beside it
    const QByteArray bytes = readFile(file);
    QVERIFY(bytes.startsWith(signature));
    if (signature == "BM")
        QVERIFY(bytes[28] == 24 || bytes[28] == 32); // bits per pixel
    const LoadedPicture back = loadPicture(file);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QCOMPARE(back.image.size(), picture_.size());
    QVERIFY(largestDifference(back.image, picture_, tolerance ? 4 : 0) <= tolerance);
}

void TestPictureSaver::explicitFormatKeepsTheName()
{
    const SaveResult result = savePicture(picture_, path("named.png"), SaveFormat::Jpeg);
    QVERIFY2(result.ok, qPrintable(result.error));
    QVERIFY(readFile(path("named.png")).startsWith("\xFF\xD8\xFF"));
    QCOMPARE(saveFormatForName("x.JpG"), SaveFormat::Jpeg);
}

// Level 0 would store the pixels raw; the chosen level must still compress
// and must never lose a pixel.
void TestPictureSaver::pngIsCompressedAndLossless()
{
    QImage flat(1000, 1000, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QVERIFY(savePicture(flat, path("flat.png")).ok);
    QVERIFY(QFileInfo(path("flat.png")).size() < 100 * 1000);

    QImage photo = quadrants(4000, 3000);
    QImage grain = noise(4000, 1);
    for (int y = 0; y < photo.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(photo.scanLine(y));
        const auto *speckle = reinterpret_cast<const QRgb *>(grain.constScanLine(0));
        for (int x = 0; x < photo.width(); ++x)
            row[x] ^= speckle[(x + y * 7) % 4000] & 0x070707;
    }
    // The fast level must stay lossless; its speed is measured by the benchmarks.
    QVERIFY(savePicture(photo, path("photo.png")).ok);
    QCOMPARE(QImage(path("photo.png")).convertToFormat(QImage::Format_RGB32), photo);
}

enum class Setup { Nothing, OldFile, ReadOnlyFile, ReadOnlyFolder, FolderInTheWay, NoPicture };
Q_DECLARE_METATYPE(Setup)

void TestPictureSaver::failureLeavesEverythingAsItWas_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("name");   // inside a fresh folder per row
    QTest::addColumn<QString>("reason"); // a part the message must contain

    QTest::newRow("missing folder") << Setup::Nothing << "gone/a.png"
                                    << "文件夹不存在";
    QTest::newRow("empty name") << Setup::OldFile << ""
                                << "没有指定文件名";
    QTest::newRow("folder in the way") << Setup::FolderInTheWay << "taken.bmp"
                                       << "文件夹";
    QTest::newRow("no picture") << Setup::NoPicture << "old.png"
                                << "没有可保存的图片";
    QTest::newRow("read-only file") << Setup::ReadOnlyFile << "old.png"
                                    << "没有写入权限";
    QTest::newRow("read-only folder") << Setup::ReadOnlyFolder << "old.png"
                                      << "写入的权限";
}

void TestPictureSaver::failureLeavesEverythingAsItWas()
{
    QFETCH(Setup, setup);
    QFETCH(QString, name);
    QFETCH(QString, reason);
#ifdef Q_OS_WIN
    if (setup == Setup::ReadOnlyFolder)
        QSKIP("Windows ignores a folder's read-only attribute when files are written into it");
#else
    if ((setup == Setup::ReadOnlyFile || setup == Setup::ReadOnlyFolder) && geteuid() == 0)
        QSKIP("root writes through any permission, so the refusal cannot be staged");
#endif
    const QString folder = path(QTest::currentDataTag());
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(savePicture(quadrants(8, 8), QDir(folder).filePath("old.png")).ok);
    if (setup == Setup::FolderInTheWay)
        QVERIFY(QDir(folder).mkdir(name));
    if (setup == Setup::ReadOnlyFile)
        QVERIFY(QFile::setPermissions(QDir(folder).filePath("old.png"), QFileDevice::ReadOwner));
    if (setup == Setup::ReadOnlyFolder)
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray before = readFile(QDir(folder).filePath("old.png"));
    const QStringList listed = entries(folder);

    const QImage image = setup == Setup::NoPicture ? QImage() : picture_;
    const SaveResult result =
        savePicture(image, name.isEmpty() ? name : QDir(folder).filePath(name));
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains(reason), qPrintable(result.error));
    QCOMPARE(readFile(QDir(folder).filePath("old.png")), before);
    QCOMPARE(entries(folder), listed);
}

void TestPictureSaver::fullDiskLeavesOldFileIntact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Strike>("strike");
    QTest::addColumn<QString>("reason");

    const QString noSpace = QStringLiteral("磁盘空间不足");
    QTest::newRow("bmp, no room at all") << "keep.bmp" << Strike::FirstByte << noSpace;
    QTest::newRow("jpeg, halfway") << "keep.jpg" << Strike::Halfway << noSpace;
    QTest::newRow("png, halfway") << "keep.png" << Strike::Halfway << noSpace;
    QTest::newRow("bmp, last buffered bytes") << "keep.bmp" << Strike::LastBufferedBytes << noSpace;
    QTest::newRow("jpeg, last buffered bytes")
        << "keep.jpg" << Strike::LastBufferedBytes << noSpace;
    QTest::newRow("png, last buffered bytes") << "keep.png" << Strike::LastBufferedBytes << noSpace;
    QTest::newRow("rename over a busy file") << "keep.png" << Strike::Rename << "正被占用";
}

// A real full disk: a 1 MiB tmpfs mounted in a private mount namespace
// (user namespaces make that possible without root), where this same
// program, started again with fullDiskFlag, does the saving. For the
// rename, a file from outside is bind-mounted over the target: the system
// then refuses to rename anything over it, as it would a file in use.
void TestPictureSaver::fullDiskLeavesOldFileIntact()
{
#ifdef Q_OS_WIN
    QSKIP("a small private file system needs Linux mount namespaces");
#else
    QFETCH(QString, name);
    QFETCH(Strike, strike);
    QFETCH(QString, reason);
    const QString mountPoint = path(QStringLiteral("disk-") + QTest::currentDataTag());
    const QString cover = path(QStringLiteral("cover-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(mountPoint));
    QVERIFY(writeFile(cover, "the old picture"));
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=1m morvane-full \"$1\" || exit 77; "
                       "if [ \"$4\" = %2 ]; then : > \"$1/$3\"; "
                       "mount --bind \"$5\" \"$1/$3\" || exit 77; fi; "
                       "exec \"$2\" %1 \"$1\" \"$3\" \"$4\"")
            .arg(fullDiskFlag)
            .arg(int(Strike::Rename));
    QProcess child;
    child.start("unshare", {geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script, "sh", mountPoint,
                            QCoreApplication::applicationFilePath(), name,
                            QString::number(int(strike)), cover});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QMap<QString, QString> report = fields(child.readAllStandardOutput());
    if (child.exitCode() != 0 && report.isEmpty())
        QSKIP(qPrintable("cannot mount a small tmpfs here: " +
                         QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(report.value("ok"), QStringLiteral("0"));
    QVERIFY2(report.value("error").contains(reason), qPrintable(report.value("error")));
    QCOMPARE(report.value("intact"), QStringLiteral("1"));
    QCOMPARE(report.value("entries"), QStringLiteral("filler/") + name); // no temporary file left
    QVERIFY(entries(mountPoint).isEmpty()); // the tmpfs was never visible out here
    QCOMPARE(readFile(cover), QByteArray("the old picture"));
#endif
}

void TestPictureSaver::cutShortWriteLeavesOldFileIntact_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Strike>("strike");

    for (const char *name : {"keep.bmp", "keep.jpg", "keep.png"}) {
        for (const auto &[strike, where] :
             {std::pair{Strike::FirstByte, "first byte"}, std::pair{Strike::Halfway, "halfway"},
              std::pair{Strike::LastBufferedBytes, "last byte"}})
            QTest::addRow("%s, %s", name, where) << QString::fromLatin1(name) << strike;
    }
}

// The same failures on any file system, byte for byte: the system's limit
// on the size of this process's files refuses the new picture's bytes from
// the chosen one on, as a disk that has just filled up would.
void TestPictureSaver::cutShortWriteLeavesOldFileIntact()
{
#ifdef Q_OS_WIN
    QSKIP("the limit on a process's file size is POSIX");
#else
    QFETCH(QString, name);
    QFETCH(Strike, strike);
    const QString folder = path(QStringLiteral("limit-") + QTest::currentDataTag());
    const QString target = QDir(folder).filePath(name);
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(savePicture(quadrants(8, 8), target).ok);
    const QByteArray before = readFile(target);
    const qint64 size = encodePicture(newPicture(), saveFormatForName(name)).size();
    const qint64 limit = strike == Strike::LastBufferedBytes ? size - 1 : roomFor(strike, size, 1);

    SaveResult result;
    {
        const FileSizeLimit limited(limit);
        QVERIFY(limited.active());
        result = savePicture(newPicture(), target);
    }
    QVERIFY(!result.ok);
    QVERIFY2(result.error.contains("最大文件大小"), qPrintable(result.error));
    QCOMPARE(readFile(target), before);
    QCOMPARE(entries(folder), QStringList{name});

    // Without the limit the same save goes through whole.
    QVERIFY(savePicture(newPicture(), target).ok);
    QCOMPARE(QFileInfo(target).size(), size);
#endif
}

// The same private mount namespace as above, the tmpfs remounted read-only
// after a file was put on it: the file's permissions still allow writing,
// so only the disk can be blamed.
void TestPictureSaver::readOnlyDiskIsNamedAsSuch()
{
#ifdef Q_OS_WIN
    QSKIP("a read-only private file system needs Linux mount namespaces");
#else
    const QString mountPoint = path(QStringLiteral("read-only-disk"));
    QVERIFY(QDir().mkpath(mountPoint));
    const QString script =
        QStringLiteral("mount -t tmpfs -o size=1m morvane-ro \"$1\" || exit 77; "
                       "echo old > \"$1/old.png\" && mount -o remount,ro \"$1\" || exit 77; "
                       "exec \"$2\" %1 \"$1\"")
            .arg(readOnlyDiskFlag);
    QProcess child;
    child.start("unshare", {geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script, "sh", mountPoint,
                            QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    if (child.exitCode() == 77)
        QSKIP(qPrintable("cannot mount a read-only tmpfs here: " +
                         QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    const QMap<QString, QString> report = fields(child.readAllStandardOutput());
    QCOMPARE(report.value("existing"), QStringLiteral("磁盘是只读的，图片没有保存"));
    QCOMPARE(report.value("new"), QStringLiteral("磁盘是只读的，图片没有保存"));
#endif
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], readOnlyDiskFlag) == 0)
        return saveOntoReadOnlyDisk(QString::fromLocal8Bit(argv[2]));
#ifndef Q_OS_WIN
    if (argc == 5 && qstrcmp(argv[1], fullDiskFlag) == 0)
        return saveOntoFullDisk(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                                Strike(QByteArray(argv[4]).toInt()));
#endif
    TestPictureSaver test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturesaver.moc"
