#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cstdio>
#include <png.h>
#include <vector>
#ifndef Q_OS_WIN
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "picture/gray.h"
#include "picture/picturecut.h"
#include "picture/pictureloader.h"
#include "picture/picturememory.h"
#include "picture/picturesaver.h"
#include "picturefixtures.h"

// A picture-sized allocation may fail at every step; each is reported as a
// shortage of memory and leaves what the caller holds as it was.

using namespace fixtures;

namespace {

// Opening a picture under a real cap on the address space: POSIX only.
#ifndef Q_OS_WIN
const char addressSpaceFlag[] = "--load-within-address-space";

// A grey PNG of any size, written row by row: a few hundred kilobytes that
// decode to hundreds of megabytes.
bool writeBlankPng(const QString &path, int width, int height)
{
    FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    QByteArray row(width, '\x80');
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_GRAY,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, reinterpret_cast<png_bytep>(row.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0;
}

// Runs in a child started with addressSpaceFlag: caps the address space a
// little above what the process already uses, then opens the picture.
int loadWithinAddressSpace(qint64 spareBytes, const QString &path)
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return 3;
    const qint64 usedBytes = statm.readAll().split(' ').value(0).toLongLong() * getpagesize();
    const rlimit limit{rlim_t(usedBytes + spareBytes), rlim_t(usedBytes + spareBytes)};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        return 4;
    const LoadedPicture picture = loadPicture(path);
    QTextStream(stdout) << "opened:" << int(picture.ok())
                        << "\noutOfMemory:" << int(picture.errorKind == PictureError::OutOfMemory)
                        << "\nerror:" << picture.error << "\n";
    return 0;
}
#endif

enum class Work { Open, Grey, Save };

} // namespace

Q_DECLARE_METATYPE(PictureStep)
Q_DECLARE_METATYPE(Work)

class TestPictureMemory : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void shortageAtEachStep_data();
    void shortageAtEachStep();
    void cutOutShortOfMemory_data();
    void cutOutShortOfMemory();
    void realShortageUnderAddressSpaceLimit();
    void copyKeepsPixelsAndDescription_data();
    void copyKeepsPixelsAndDescription();
};

void TestPictureMemory::shortageAtEachStep_data()
{
    QTest::addColumn<PictureStep>("step");
    QTest::addColumn<Work>("work");
    QTest::addColumn<QImage>("picture"); // what is opened, greyed or saved
    QTest::addColumn<QByteArray>("fileFormat");
    QTest::addColumn<QString>("words"); // what the user reads; empty where the caller words it

    const QImage colour = quadrants(16, 8);
    QImage transparent = colour.convertToFormat(QImage::Format_ARGB32);
    transparent.setPixel(0, 0, 0);
    const QImage palette = colour.convertToFormat(QImage::Format_Indexed8);
    const QImage packed = colour.convertToFormat(QImage::Format_RGB888);
    const QString opening = "内存不足，无法打开这么大的图片", saving = "内存不足，图片没有保存";

    const QByteArray png("png"), bmp("bmp");
    QTest::newRow("decoding a PNG")
        << PictureStep::DecodeTarget << Work::Open << colour << png << opening;
    QTest::newRow("decoding a bitmap")
        << PictureStep::DecodeTarget << Work::Open << colour << bmp << opening;
    QTest::newRow("flattening transparency")
        << PictureStep::Flattening << Work::Open << transparent << png << opening;
    QTest::newRow("converting a palette bitmap")
        << PictureStep::Flattening << Work::Open << palette << bmp << opening;
    QTest::newRow("grey, pixels shared with a copy")
        << PictureStep::Grey << Work::Grey << colour << png << QString();
    QTest::newRow("grey, converting first")
        << PictureStep::Grey << Work::Grey << packed << png << QString();
    QTest::newRow("saving, converting first")
        << PictureStep::Save << Work::Save << packed << png << saving;
}

void TestPictureMemory::shortageAtEachStep()
{
    QFETCH(PictureStep, step);
    QFETCH(Work, work);
    QFETCH(QImage, picture);
    QFETCH(QByteArray, fileFormat);
    QFETCH(QString, words);
    const QString file = path(QTest::currentDataTag());
    QVERIFY(writeFile(file, encode(picture, fileFormat.constData())));
    const QByteArray fileBefore = readFile(file);
    const QImage copy = picture;

    SimulatedMemoryShortage shortage(step);
    PictureError kind = PictureError::None;
    QString error;
    if (work == Work::Open) {
        const LoadedPicture loaded = loadPicture(file);
        QVERIFY(!loaded.ok());
        kind = loaded.errorKind;
        error = loaded.error;
    } else if (work == Work::Grey) {
        kind = grayImage(picture);
    } else {
        const SaveResult saved = savePicture(picture, file);
        QVERIFY(!saved.ok);
        kind = saved.errorKind;
        error = saved.error;
    }

    QCOMPARE(kind, PictureError::OutOfMemory);
    QCOMPARE(error, words);
    QCOMPARE(picture, copy); // the caller's picture is untouched
    QCOMPARE(readFile(file), fileBefore);
    QCOMPARE(QDir(dir_.path()).entryList(QDir::Files).filter(QTest::currentDataTag()).size(), 1);
}

// A cut-out needs memory for the area and again for its scaled pixels; a
// shortage at either gives no cut-out at all, never a part-made one, and
// a step the cut does not need cannot stop it.
void TestPictureMemory::cutOutShortOfMemory_data()
{
    QTest::addColumn<PictureStep>("step");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("output"); // invalid: the area's own size
    QTest::addColumn<bool>("made");

    const QRect part(4, 2, 8, 5), whole(0, 0, 16, 8);
    QTest::newRow("cutting an area") << PictureStep::Cut << part << QSize() << false;
    QTest::newRow("cutting before scaling") << PictureStep::Cut << part << QSize(20, 20) << false;
    QTest::newRow("scaling the cut-out") << PictureStep::Scale << part << QSize(20, 20) << false;
    QTest::newRow("scaling the whole picture")
        << PictureStep::Scale << whole << QSize(4, 2) << false;
    QTest::newRow("the whole picture is not copied")
        << PictureStep::Cut << whole << QSize() << true;
    QTest::newRow("the whole picture is scaled, not copied")
        << PictureStep::Cut << whole << QSize(4, 2) << true;
    QTest::newRow("no scaling to the area's own size")
        << PictureStep::Scale << part << part.size() << true;
}

void TestPictureMemory::cutOutShortOfMemory()
{
    QFETCH(PictureStep, step);
    QFETCH(QRect, area);
    QFETCH(QSize, output);
    QFETCH(bool, made);
    const QImage picture = quadrants(16, 8);
    const QImage copy = picture.copy();
    const QImage expected = cutOut(picture, area, output);
    QVERIFY(!expected.isNull());

    QImage cut;
    {
        SimulatedMemoryShortage shortage(step);
        cut = cutOut(picture, area, output);
    }

    QCOMPARE(cut.isNull(), !made);
    if (made)
        QCOMPARE(cut, expected);
    QCOMPARE(picture, copy);
}

// No simulation: a 15 KB picture of 100 megapixels opened with far less
// memory than it needs. It must be refused in words, not end the process.
void TestPictureMemory::realShortageUnderAddressSpaceLimit()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves terabytes of address space; a cap cannot be set");
#endif
#ifdef Q_OS_WIN
    QSKIP("a cap on a process's address space is POSIX");
#else
    const QString bomb = path("bomb.png");
    QVERIFY(writeBlankPng(bomb, 10000, 10000));
    QVERIFY(QFileInfo(bomb).size() < 1024 * 1024);
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {addressSpaceFlag, QString::number(64 * 1024 * 1024), bomb});
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);
    const QString report = QString::fromUtf8(child.readAllStandardOutput());
    QVERIFY2(report.contains("opened:0\noutOfMemory:1\nerror:内存不足，无法打开这么大的图片"),
             qPrintable(report));
#endif
}

void TestPictureMemory::copyKeepsPixelsAndDescription_data()
{
    QTest::addColumn<QImage>("picture");
    QImage described = quadrants(37, 21).convertToFormat(QImage::Format_ARGB32);
    described.setDotsPerMeterX(5905);
    described.setDotsPerMeterY(2835);
    described.setOffset(QPoint(3, -4));
    described.setText(QStringLiteral("Comment"), QStringLiteral("头像"));
    QTest::newRow("32-bit with resolution, offset and text") << described;
    // Rows 13 pixels wide, 64 bytes apart: only the pixels are copied.
    static std::vector<uchar> padded(64 * 9, 0xab);
    QImage strided(padded.data(), 13, 9, 64, QImage::Format_RGB32);
    QTest::newRow("rows with bytes after them") << strided;
    QTest::newRow("premultiplied")
        << quadrants(5, 5).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QTest::newRow("indexed") << quadrants(9, 6).convertToFormat(QImage::Format_Indexed8);
}

// The copy a shared picture gets before it is written is the picture: the
// same pixels and the same description, in memory of its own.
void TestPictureMemory::copyKeepsPixelsAndDescription()
{
    QFETCH(QImage, picture);
    const QImage copied = copyPicture(PictureStep::Canvas, picture);
    QImage owned = picture;

    QVERIFY(ownPixels(PictureStep::Grey, owned));

    for (const QImage &copy : {copied, owned}) {
        QCOMPARE(copy, picture);
        QVERIFY(copy.constBits() != picture.constBits());
        QCOMPARE(copy.dotsPerMeterX(), picture.dotsPerMeterX());
        QCOMPARE(copy.dotsPerMeterY(), picture.dotsPerMeterY());
        QCOMPARE(copy.offset(), picture.offset());
        QCOMPARE(copy.textKeys(), picture.textKeys());
        for (const QString &key : picture.textKeys())
            QCOMPARE(copy.text(key), picture.text(key));
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
#ifndef Q_OS_WIN
    if (argc == 4 && qstrcmp(argv[1], addressSpaceFlag) == 0)
        return loadWithinAddressSpace(QByteArray(argv[2]).toLongLong(),
                                      QString::fromLocal8Bit(argv[3]));
#endif
    TestPictureMemory test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_picturememory.moc"
