#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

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

// Runs inside a private mount namespace where `folder` is a 1 MiB tmpfs:
// keeps a small picture there, then overwrites it with one that cannot fit.
int saveOntoFullDisk(const QString &folder, const QString &name)
{
    const QString target = QDir(folder).filePath(name);
    if (!savePicture(quadrants(64, 32), target).ok)
        return 3;
    const QByteArray before = readFile(target);
    const SaveResult result = savePicture(noise(1000, 1000), target);
    QTextStream out(stdout);
    out << "ok:" << int(result.ok) << "\nerror:" << result.error
        << "\nintact:" << int(readFile(target) == before)
        << "\nentries:" << entries(folder).join('/') << "\n";
    return 0;
}

// Runs inside a private mount namespace where `folder` is a tmpfs mounted
// read-only that holds old.png, whose own permissions allow writing.
int saveOntoReadOnlyDisk(const QString &folder)
{
    QTextStream out(stdout);
    out << "existing:" << savePicture(quadrants(8, 8), QDir(folder).filePath("old.png")).error
        << "\nnew:" << savePicture(quadrants(8, 8), QDir(folder).filePath("new.png")).error << "\n";
    return 0;
}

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

} // namespace

class TestPictureSaver : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QImage picture_ = quadrants(64, 32);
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
    const QString folder = path(QTest::currentDataTag());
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
    if ((setup == Setup::ReadOnlyFile || setup == Setup::ReadOnlyFolder) && geteuid() == 0)
        QSKIP("root writes through any permission, so the refusal cannot be staged");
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
    QTest::newRow("bmp") << "keep.bmp";
    QTest::newRow("jpeg") << "keep.jpg";
    QTest::newRow("png") << "keep.png";
}

// A real full disk: a 1 MiB tmpfs mounted in a private mount namespace
// (user namespaces make that possible without root), where this same
// program, started again with fullDiskFlag, does the saving.
void TestPictureSaver::fullDiskLeavesOldFileIntact()
{
    QFETCH(QString, name);
    const QString mountPoint = path(QStringLiteral("disk-") + QTest::currentDataTag());
    QVERIFY(QDir().mkpath(mountPoint));
    const QString script = QStringLiteral("mount -t tmpfs -o size=1m morvane-full \"$1\" || exit "
                                          "77; exec \"$2\" %1 \"$1\" \"$3\"")
                               .arg(fullDiskFlag);
    QProcess child;
    child.start("unshare", {geteuid() == 0 ? "-m" : "-rm", "sh", "-c", script, "sh", mountPoint,
                            QCoreApplication::applicationFilePath(), name});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    const QMap<QString, QString> report = fields(child.readAllStandardOutput());
    if (child.exitCode() != 0 && report.isEmpty())
        QSKIP(qPrintable("cannot mount a small tmpfs here: " +
                         QString::fromLocal8Bit(child.readAllStandardError())));
    QCOMPARE(child.exitCode(), 0);
    QCOMPARE(report.value("ok"), QStringLiteral("0"));
    QVERIFY2(report.value("error").contains("磁盘空间不足"), qPrintable(report.value("error")));
    QCOMPARE(report.value("intact"), QStringLiteral("1"));
    QCOMPARE(report.value("entries"), name);
    QVERIFY(entries(mountPoint).isEmpty()); // the tmpfs was never visible out here
}

// The same private mount namespace as above, the tmpfs remounted read-only
// after a file was put on it: the file's permissions still allow writing,
// so only the disk can be blamed.
void TestPictureSaver::readOnlyDiskIsNamedAsSuch()
{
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
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], readOnlyDiskFlag) == 0)
        return saveOntoReadOnlyDisk(QString::fromLocal8Bit(argv[2]));
    if (argc == 4 && qstrcmp(argv[1], fullDiskFlag) == 0)
        return saveOntoFullDisk(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestPictureSaver test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturesaver.moc"
