/*
 * Checks loadPicture and decodePicture against files written into a temporary folder once at
 * start. These are pictures from Qt's writers and, where external tools are present, from those
 * tools, plus misnamed, empty, cut, oversized, unreadable and non-regular files. Rows whose file
 * cannot be made on this system skip through whyNotHere. Loads that could hang go through
 * loadWithin, on a thread with a time limit. A load that succeeds must give opaque RGB32 at the
 * expected size; a refusal must name its reason in the error.
 */
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QIODevice>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>
#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "../support/peakmemory.h"
#include "picture/pictureloader.h"
#include "picturefixtures.h"
#include "tests/support/toolfixtures.h"

using namespace fixtures;

namespace {

// Runs the loader on its own thread so a case that blocks (a named pipe,
// a decoder stuck in a loop) fails the test instead of stalling it. A
// stuck thread is left behind; the process ends with the test run.
bool loadWithin(const QString &path, int seconds, LoadedPicture *out)
{
    // The promise is shared with the thread, so it outlives this function when the wait times out
    // and the thread runs on.
    auto promise = std::make_shared<std::promise<LoadedPicture>>();
    std::future<LoadedPicture> future = promise->get_future();
    // The detached thread needs no join. A future from a promise does not block in its destructor,
    // so returning false never waits for the thread.
    std::thread([promise, path] { promise->set_value(loadPicture(path)); }).detach();
    // On timeout, *out is left as it was.
    if (future.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready)
        return false;
    *out = future.get();
    return true;
}

QRgb pixelAt(const LoadedPicture &picture, int x, int y)
{
    return picture.image.pixel(x, y);
}

// A file made with ImageMagick or libjpeg's tools, which Windows lacks
// (tests/support/toolfixtures.h), from the files writeFixtures leaves.
struct ToolMadeFile
{
    QString name;
    QString tool;
    QStringList arguments; // in and out as names in the fixture folder, "@" before them
};

// GIF and TIFF have no writer in Qt's base plugins; restart markers need cjpeg.
const QList<ToolMadeFile> toolMadeFiles = {
    {"still.gif", "convert", {"@frame0.png", "gif:@still.gif"}},
    {"animated.gif", "convert", {"@frame0.png", "@frame1.png", "gif:@animated.gif"}},
    {"transparent.gif", "convert", {"@alpha.png", "gif:@transparent.gif"}},
    {"scan.jpg", "convert", {"@frame0.png", "tiff:@scan.jpg"}},
    {"targa.jpg", "convert", {"@frame0.png", "tga:@targa.jpg"}},
    {"restarts.jpg",
     "cjpeg",
     {"-quality", "100", "-restart", "1B", "-outfile", "@restarts.jpg", "@frame0.ppm"}},
    {"progressive.jpg",
     "jpegtran",
     {"-progressive", "-outfile", "@progressive.jpg", "@restarts.jpg"}},
};

// Tells the tool-made files apart from those writeFixtures always writes, so only their rows
// depend on the tools.
bool isToolMade(const QString &name)
{
    return std::any_of(toolMadeFiles.begin(), toolMadeFiles.end(),
                       [&name](const ToolMadeFile &file) { return file.name == name; });
}

} // namespace

class TestPictureLoader : public QObject
{
    Q_OBJECT

private:
    // Removed along with its contents when the test object is destroyed.
    QTemporaryDir dir_;
    QImage reference_ = quadrants(64, 32); // edges on 16-pixel JPEG blocks
    QString path(const QString &name) const { return dir_.filePath(name); }
    void writeFixtures();
    void writeToolFixtures();
    QString whyNotHere(const QString &file) const;

private Q_SLOTS:
    void initTestCase();
    void opensSupportedFormats_data();
    void opensSupportedFormats();
    void opensFromMemory();
    void turnsPhotosUpright();
    void refusesBadInput_data();
    void refusesBadInput();
    void damagedJpeg_data();
    void damagedJpeg();
    void limitsJpegScans_data();
    void limitsJpegScans();
    void truncatedBitmapShowsNoLeftovers_data();
    void truncatedBitmapShowsNoLeftovers();
    void aChunkClaimingAGigabyteCostsNothing_data();
    void aChunkClaimingAGigabyteCostsNothing();
};

void TestPictureLoader::initTestCase()
{
    QVERIFY(dir_.isValid());
    // writeFixtures must run first, because the transparent GIF is converted from the alpha.png it
    // leaves.
    writeFixtures();
    writeToolFixtures();
}

void TestPictureLoader::writeFixtures()
{
    // The 8-bit indexed copy feeds the palette bitmap and the XPM file.
    const QImage indexed = reference_.convertToFormat(QImage::Format_Indexed8);
    QImage transparent = reference_.convertToFormat(QImage::Format_ARGB32);
    // The left half of the top row is made fully transparent, and loading must flatten it onto
    // white.
    for (int x = 0; x < reference_.width() / 2; ++x)
        transparent.setPixel(x, 0, qRgba(0, 0, 0, 0));
    const QByteArray jpeg = encode(reference_, "jpeg");
    QVERIFY(writeFile(path("photo.jpg"), jpeg));
    QByteArray giant = jpeg; // frame header rewritten to claim 60000 × 60000
    // After the FF C0 marker come a 2-byte length and a 1-byte precision, so the big-endian height
    // sits at +5 and the width at +7.
    const qsizetype frame = giant.indexOf(QByteArray("\xFF\xC0", 2));
    QVERIFY(frame > 0);
    qToBigEndian(quint16(60000), giant.data() + frame + 5);
    qToBigEndian(quint16(60000), giant.data() + frame + 7);
    QVERIFY(writeFile(path("giant.jpg"), giant));
    QVERIFY(writeFile(path("true24.bmp"), encode(reference_, "bmp")));
    QVERIFY(writeFile(path("palette8.bmp"), encode(indexed, "bmp")));
    QVERIFY(writeFile(path("rle4.bmp"), rle4Bitmap()));
    QVERIFY(writeFile(path("plain.png"), encode(reference_, "png")));
    QVERIFY(writeFile(path("alpha.png"), encode(transparent, "png")));
    // Contents that disagree with the extension, so the loader must go by the bytes.
    QVERIFY(writeFile(path("png-named.jpg"), encode(reference_, "png")));
    QVERIFY(writeFile(path("bmp-named.png"), encode(reference_, "bmp")));
    QVERIFY(writeFile(path("empty.jpg"), {}));
    QVERIFY(writeFile(path("notes.jpg"), "A shopping list, not a picture.\n"));
    // Formats the program does not open, each named .jpg, feed the refusal messages below.
    QVERIFY(writeFile(path("icon.jpg"), encode(reference_, "ico")));
    QVERIFY(writeFile(path("pixmap.jpg"), encode(indexed, "xpm")));
    // These headers claim huge sizes with only 4096 bytes of data behind them.
    const QByteArray huge = bitmapHeader(100000, 100000, 24, 0, {}, 0);
    QVERIFY(writeFile(path("huge.bmp"), huge + QByteArray(4096, '\x7f')));
    const QByteArray widest = bitmapHeader(INT_MAX, INT_MAX, 32, 0, {}, 0);
    QVERIFY(writeFile(path("widest.bmp"), widest + QByteArray(4096, '\x7f')));
    QVERIFY(writeFile(path("unreadable.png"), encode(reference_, "png")));
    // The owner may write but not read, so opening the file for reading fails.
    QVERIFY(QFile::setPermissions(path("unreadable.png"), QFileDevice::WriteOwner));
    // A folder under a picture's name.
    QVERIFY(QDir(dir_.path()).mkdir("folder.jpg"));
#ifndef Q_OS_WIN
    // Opening a named pipe for reading waits for a writer, which is why the refusal rows load
    // through loadWithin.
    QCOMPARE(mkfifo(QFile::encodeName(path("pipe.jpg")).constData(), 0600), 0);
    // A name in another encoding: its bytes are no UTF-8.
    const QByteArray foreignName = QFile::encodeName(dir_.path()) + "/\xC4\xFA\xBA\xC3.jpg";
    QFile named;
    // The file is created by its raw byte name through fopen, since a QString path would be
    // re-encoded.
    QVERIFY(named.open(std::fopen(foreignName.constData(), "wb"), QIODevice::WriteOnly,
                       QFileDevice::AutoCloseHandle));
    QVERIFY(named.write(jpeg) == jpeg.size());
#endif
}

void TestPictureLoader::writeToolFixtures()
{
    // Without the tools nothing is made, and whyNotHere then skips every row that needs these
    // files.
    if (!toolfixtures::unavailable().isEmpty())
        return;
    // frame1 is the reference mirrored both ways, so an animated GIF shown at its second frame
    // would fail the comparison.
    QVERIFY(writeFile(path("frame0.png"), encode(reference_, "png")));
    QVERIFY(writeFile(path("frame1.png"), encode(reference_.mirrored(true, true), "png")));
    QVERIFY(writeFile(path("frame0.ppm"), encode(reference_, "ppm")));
    for (const ToolMadeFile &file : toolMadeFiles) {
        QStringList arguments = file.arguments;
        for (QString &argument : arguments) {
            // Each '@' becomes the full path of the name after it, keeping any prefix. For
            // example, "gif:@still.gif" becomes "gif:" followed by the folder path of still.gif.
            const qsizetype at = argument.indexOf(QLatin1Char('@'));
            if (at >= 0)
                argument = argument.left(at) + path(argument.mid(at + 1));
        }
        // Order in the list matters: progressive.jpg is made from restarts.jpg, which is made just
        // before it.
        QVERIFY2(toolfixtures::made(path(file.name), [&] { return runTool(file.tool, arguments); }),
                 qPrintable(file.name));
    }
}

// Why a row cannot run here, or empty. QSKIP must be called from the test
// function itself: in a helper it only leaves the helper.
QString TestPictureLoader::whyNotHere(const QString &file) const
{
    if (isToolMade(file) && !toolfixtures::unavailable().isEmpty())
        return toolfixtures::unavailable();
#ifdef Q_OS_WIN
    if (file == QLatin1String("pipe.jpg"))
        return QStringLiteral("Windows has no named pipes in the file system");
    if (file == QLatin1String("unreadable.png"))
        return QStringLiteral("Windows file attributes cannot take away read permission");
#else
    // A root process reads files even without read permission.
    if (file == QLatin1String("unreadable.png") && geteuid() == 0)
        return QStringLiteral("root reads any file, so a permission refusal cannot be staged");
#endif
    return {};
}

void TestPictureLoader::opensSupportedFormats_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("tolerance");     // in 0..255 per channel, away from the edges
    QTest::addColumn<bool>("topLeftWhite"); // transparent row flattened onto white

    // JPEG rows may differ by up to 6 per channel; lossless rows must match exactly.
    QTest::newRow("jpeg") << "photo.jpg" << 6 << false;
    QTest::newRow("jpeg with restart markers") << "restarts.jpg" << 6 << false;
    QTest::newRow("progressive jpeg") << "progressive.jpg" << 6 << false;
    QTest::newRow("bmp 24-bit") << "true24.bmp" << 0 << false;
    QTest::newRow("bmp 8-bit palette") << "palette8.bmp" << 0 << false;
    QTest::newRow("png") << "plain.png" << 0 << false;
    QTest::newRow("png with transparency") << "alpha.png" << 0 << true;
    QTest::newRow("gif") << "still.gif" << 0 << false;
    // Only the first frame may come back, and it must match the reference.
    QTest::newRow("animated gif: first frame") << "animated.gif" << 0 << false;
    // Converted from alpha.png, so its top-left half row must come out white as well.
    QTest::newRow("gif with transparency") << "transparent.gif" << 0 << true;
    QTest::newRow("png named .jpg") << "png-named.jpg" << 0 << false;
    QTest::newRow("bmp named .png") << "bmp-named.png" << 0 << false;
}

void TestPictureLoader::opensSupportedFormats()
{
    QFETCH(QString, file);
    QFETCH(int, tolerance);
    QFETCH(bool, topLeftWhite);
    if (const QString why = whyNotHere(file); !why.isEmpty())
        QSKIP(qPrintable(why));
    const LoadedPicture picture = loadPicture(path(file));
    // A file that opens must carry neither an error nor a warning.
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QVERIFY2(picture.warning.isEmpty(), qPrintable(picture.warning));
    // Every loaded picture arrives as RGB32, whatever its source format.
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    QCOMPARE(picture.image.size(), reference_.size());
    QImage expected = reference_;
    if (topLeftWhite) {
        for (int x = 0; x < expected.width() / 2; ++x)
            expected.setPixel(x, 0, qRgb(255, 255, 255));
    }
    const int difference = largestDifference(picture.image, expected, tolerance ? 4 : 0);
    QVERIFY2(difference <= tolerance, qPrintable(QString("off by %1").arg(difference)));
    // Flattening must leave every pixel opaque, including those that were transparent.
    for (int y = 0; y < picture.image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.image.constScanLine(y));
        for (int x = 0; x < picture.image.width(); ++x)
            QCOMPARE(qAlpha(row[x]), 255);
    }
}

void TestPictureLoader::opensFromMemory()
{
    QByteArray bytes = rle4Bitmap();
    QBuffer buffer(&bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // decodePicture reads an open device instead of a path, here over rle4Bitmap's 8 × 2 pixels.
    const LoadedPicture picture = decodePicture(buffer);
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QCOMPARE(picture.image.size(), QSize(8, 2));
    const QList<QRgb> bottom = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 255, 0),
                                qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 0, 255), qRgb(0, 0, 255)};
    // Every pixel of row 1 and three pixels of row 0 are checked against the colours the fixture
    // holds.
    for (int x = 0; x < 8; ++x)
        QCOMPARE(pixelAt(picture, x, 1), bottom[x]);
    QCOMPARE(pixelAt(picture, 5, 0), qRgb(0, 255, 0));
    QCOMPARE(pixelAt(picture, 6, 0), qRgb(10, 10, 10));
    QCOMPARE(pixelAt(picture, 7, 0), qRgb(255, 0, 0));
}

void TestPictureLoader::turnsPhotosUpright()
{
    // Left half red, right half blue; orientation 6 means "turn 90° clockwise".
    QImage sideways(40, 20, QImage::Format_RGB32);
    sideways.fill(qRgb(220, 20, 20));
    for (int y = 0; y < 20; ++y) {
        for (int x = 20; x < 40; ++x)
            sideways.setPixel(x, y, qRgb(20, 20, 220));
    }
    // Turned 90° clockwise, the 40 × 20 picture becomes 20 × 40 and its left red half becomes the
    // top. So (10, 5) must be red and (10, 35) blue, within JPEG's loss.
    QVERIFY(writeFile(path("phone.jpg"), withExifOrientation(encode(sideways, "jpeg"), 6)));
    const LoadedPicture picture = loadPicture(path("phone.jpg"));
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QCOMPARE(picture.image.size(), QSize(20, 40));
    QVERIFY(largestChannelDifference(pixelAt(picture, 10, 5), qRgb(220, 20, 20)) < 10);
    QVERIFY(largestChannelDifference(pixelAt(picture, 10, 35), qRgb(20, 20, 220)) < 10);
}

void TestPictureLoader::refusesBadInput_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason"); // a part the message must contain

    QTest::newRow("missing file") << "nothing-here.jpg"
                                  << "文件不存在";
    QTest::newRow("folder") << "folder.jpg"
                            << "文件夹";
    QTest::newRow("named pipe") << "pipe.jpg"
                                << "不是普通文件";
    QTest::newRow("zero bytes") << "empty.jpg"
                                << "空的";
    QTest::newRow("text named .jpg") << "notes.jpg"
                                     << "不是图片文件";
    QTest::newRow("tiff named .jpg") << "scan.jpg"
                                     << "这是 TIFF 图片";
    QTest::newRow("icon named .jpg") << "icon.jpg"
                                     << "这是 ICO 图片";
    QTest::newRow("xpm named .jpg") << "pixmap.jpg"
                                    << "这是 XPM 图片";
    QTest::newRow("tga named .jpg") << "targa.jpg"
                                    << "这是 TGA 图片";
    QTest::newRow("name not valid UTF-8")
        << QString::fromLocal8Bit("\xC4\xFA\xBA\xC3.jpg") << "不是 UTF-8 编码";
    QTest::newRow("bitmap claiming 100000 x 100000") << "huge.bmp"
                                                     << "100000 × 100000 像素";
    QTest::newRow("jpeg claiming 60000 x 60000") << "giant.jpg"
                                                 << "60000 × 60000 像素";
    QTest::newRow("bitmap claiming INT_MAX x INT_MAX") << "widest.bmp"
                                                       << "2147483647 × 2147483647 像素";
    QTest::newRow("unreadable") << "unreadable.png"
                                << "没有读取权限";
}

void TestPictureLoader::refusesBadInput()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (const QString why = whyNotHere(file); !why.isEmpty())
        QSKIP(qPrintable(why));
#ifdef Q_OS_WIN
    if (qstrcmp(QTest::currentDataTag(), "name not valid UTF-8") == 0)
        QSKIP("Windows keeps file names in UTF-16, so no name is in another byte encoding");
#endif
    LoadedPicture picture;
    // Five seconds bounds any row that could block, the named pipe above all.
    QVERIFY2(loadWithin(path(file), 5, &picture), "the loader did not return within 5 s");
    QVERIFY(!picture.ok());
    QVERIFY2(picture.error.contains(reason), qPrintable(picture.error));
}

void TestPictureLoader::aChunkClaimingAGigabyteCostsNothing_data()
{
    QTest::addColumn<QByteArray>("type");
    // The text, calibration and palette-suggestion chunks libpng once
    // allocated and cleared in full; a profile, EXIF data and a chunk of
    // nobody's are held to the same bound.
    for (const char *type :
         {"tEXt", "zTXt", "iTXt", "pCAL", "sCAL", "sPLT", "iCCP", "eXIf", "juNk"})
        QTest::newRow(type) << QByteArray(type);
}

void TestPictureLoader::aChunkClaimingAGigabyteCostsNothing()
{
    QFETCH(QByteArray, type);
    const QString file = path(QStringLiteral("huge-%1.png").arg(QString::fromLatin1(type)));
    QVERIFY(writeFile(file, pngWithHugeChunk(type)));
    // The peak is reset first, so the measurement covers only this load.
    if (!resetPeakMemory())
        QSKIP("this system cannot tell a step's peak memory");
    const qint64 before = peakMemoryBytes();

    LoadedPicture picture;
    QVERIFY2(loadWithin(file, 5, &picture), "the loader did not return within 5 s");

    QVERIFY(!picture.ok());
    QVERIFY2(picture.error.contains("已损坏"), qPrintable(picture.error));
    const qint64 spent = peakMemoryBytes() - before;
    // The file must be refused as damaged, with the peak rising less than 32 MiB during the load.
    QVERIFY2(spent < 32 * 1024 * 1024, qPrintable(QString::number(spent)));
}

void TestPictureLoader::damagedJpeg_data()
{
    QTest::addColumn<int>("keptPercent");
    QTest::addColumn<bool>("endMarker"); // the cut data still ends in a proper end marker
    QTest::addColumn<bool>("mustOpen");

    // Only the 99% cut is required to open. At 10% and 50% the loader may open or refuse, but must
    // say something either way.
    QTest::newRow("cut at 10%") << 10 << false << false;
    QTest::newRow("cut at 50%") << 50 << false << false;
    QTest::newRow("cut at 99%") << 99 << false << true;
    // FF D9 is the JPEG end marker. Appended to a cut file, it hides the cut from the marker walk.
    QTest::newRow("cut at 30%, end marker kept") << 30 << true << true;
    QTest::newRow("cut at 90%, end marker kept") << 90 << true << true;
}

// A cut-off JPEG is shown as far as it goes, marked as possibly damaged;
// one cut inside its header is refused. Either way the user is told. With
// its end marker in place the marker walk finds nothing wrong: the decoder's
// own report of missing data has to say it.
void TestPictureLoader::damagedJpeg()
{
    QFETCH(int, keptPercent);
    QFETCH(bool, endMarker);
    QFETCH(bool, mustOpen);
    const QByteArray whole = encode(quadrants(400, 300), "jpeg");
    const QString file = path(QString("cut%1%2.jpg").arg(keptPercent).arg(endMarker));
    // For example, a 20000-byte file cut at 30% keeps 6000 bytes before any end marker is added.
    QByteArray kept = whole.left(whole.size() * keptPercent / 100);
    if (endMarker)
        kept += QByteArray("\xFF\xD9", 2);
    QVERIFY(writeFile(file, kept));
    LoadedPicture picture;
    QVERIFY2(loadWithin(file, 5, &picture), "the loader did not return within 5 s");
    // Rows not required to open are still checked below, whichever way they go.
    if (mustOpen)
        QVERIFY2(picture.ok(), qPrintable(picture.error));
    if (picture.ok()) {
        QCOMPARE(picture.image.size(), QSize(400, 300));
        QCOMPARE(picture.warning, QStringLiteral("图片可能已损坏或不完整"));
    } else {
        QVERIFY(!picture.error.isEmpty());
    }
}

void TestPictureLoader::limitsJpegScans_data()
{
    QTest::addColumn<int>("scans");
    QTest::addColumn<bool>("opens");

    // 100 scans is the most accepted; 101 must already be refused.
    QTest::newRow("100 scans") << 100 << true;
    QTest::newRow("101 scans") << 101 << false;
    QTest::newRow("5000 scans") << 5000 << false;
}

void TestPictureLoader::limitsJpegScans()
{
    QFETCH(int, scans);
    QFETCH(bool, opens);
    const QByteArray progressive = encode(quadrants(64, 48), "jpeg", true);
    // Counting FF DA start-of-scan markers confirms the encoded picture is progressive, with more
    // than two scans.
    QVERIFY(progressive.count(QByteArray("\xFF\xDA", 2)) > 2);
    const QString file = path(QString("scans%1.jpg").arg(scans));
    QVERIFY(writeFile(file, withScanCount(progressive, scans)));
    QElapsedTimer clock;
    clock.start();
    LoadedPicture picture;
    QVERIFY2(loadWithin(file, 5, &picture), "the loader did not return within 5 s");
    QCOMPARE(picture.ok(), opens);
    if (opens) {
        QCOMPARE(picture.image.size(), QSize(64, 48));
        QVERIFY2(picture.warning.isEmpty(), qPrintable(picture.warning));
    } else {
        QVERIFY2(picture.error.contains("扫描"), qPrintable(picture.error));
        // A refusal must come within one second of starting, well inside loadWithin's five.
        QVERIFY(clock.elapsed() < 1000);
    }
}

void TestPictureLoader::truncatedBitmapShowsNoLeftovers_data()
{
    QTest::addColumn<bool>("indexed");
    QTest::newRow("24-bit") << false;
    QTest::newRow("8-bit palette") << true; // Qt refuses these; a later Qt may not
}

// Rows are stored bottom-up, so cutting the file leaves the top rows
// without data. They must come out as the blank fill, never as whatever the
// memory held: the heap is primed with a loud pattern to make that visible.
void TestPictureLoader::truncatedBitmapShowsNoLeftovers()
{
    QFETCH(bool, indexed);
    QImage white(64, 64, QImage::Format_RGB32);
    white.fill(Qt::white);
    QImage source = white;
    if (indexed) {
        // The two-entry palette is black then white, and the white picture maps every pixel to the
        // white entry.
        source =
            white.convertToFormat(QImage::Format_Indexed8, {qRgb(0, 0, 0), qRgb(255, 255, 255)});
    }
    const QByteArray whole = encode(source, "bmp");
    // A 24-bit row of 64 pixels is 192 bytes and an 8-bit row is 64 bytes. Both are multiples of
    // 4, so there is no padding: 12288 and 4096 pixel bytes.
    const int pixelBytes = indexed ? 64 * 64 : 64 * 64 * 3;
    const QString file = path(indexed ? "cut8.bmp" : "cut24.bmp");
    // Cutting half the pixel bytes off the end drops the last 32 rows stored, which are the top
    // half of the picture.
    QVERIFY(writeFile(file, whole.left(whole.size() - pixelBytes / 2)));
    for (int round = 0; round < 4; ++round) {
        QImage litter(64, 64, QImage::Format_RGB32);
        litter.fill(qRgb(0x5A, 0xA5, 0x3C));
    }
    const LoadedPicture picture = loadPicture(file);
    if (!picture.ok()) { // refusing the file is as safe as blanking the rest
        QVERIFY(!picture.error.isEmpty());
        return;
    }
    QCOMPARE(picture.warning, QStringLiteral("图片可能已损坏或不完整"));
    QCOMPARE(picture.image.size(), QSize(64, 64));
    for (int y = 0; y < 64; ++y) {
        // The top 32 rows had no data and must be the blank fill, black; the bottom 32 keep their
        // white.
        const QRgb expected = y < 32 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        for (int x = 0; x < 64; ++x)
            QCOMPARE(pixelAt(picture, x, y), expected);
    }
}

QTEST_GUILESS_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
