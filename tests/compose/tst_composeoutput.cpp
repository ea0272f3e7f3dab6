// Compose's files stay byte for byte what they were when these hashes were
// recorded, so work on how fast a picture is decoded, greyed and saved can
// not change a single pixel or byte of what it writes.
#include "caption/fontfaces.h"
#include "tests/compose/composerun.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/toolfixtures.h"

#include <QCryptographicHash>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// The hashes depend on Qt's encoders, its text drawing, libjpeg-turbo and
// the caption's face as well as on our code; they were recorded with the Qt
// these tests are built against, on Linux with the faces scripts/deps
// installs and on Windows under Wine with the faces scripts/windows gives it.
constexpr char recordedWithQt[] = "6.4.2";

// Colour waves, grain and a few hard-edged shapes: every pixel differs from
// its neighbours, as in a photograph, and edges cross JPEG's 8x8 blocks.
QImage variedPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The seed depends only on the size, so the same width and height always give the same
    // picture, and each row's input is rebuilt identically on every run.
    quint32 seed = quint32(width) * 7919u + quint32(height);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Linear congruential step whose modulo 2^32 comes from quint32 wrap-around; the new
            // seed feeds both the grain below and the next pixel.
            seed = seed * 1664525u + 1013904223u;
            // Only the top four bits are used, 0..15, so the grain runs from -8 to 7; for example,
            // a seed of 0xA0000000 gives 10 - 8 = 2.
            const int grain = int(seed >> 28) - 8;
            int red = 128 + int(100 * std::sin(x * 0.031 + y * 0.017)) + grain;
            // Green rises left to right by up to 150 and falls top to bottom by up to 60, in
            // whole-number steps from the integer division.
            int green = 96 + (x * 151 / qMax(1, width)) - (y * 61 / qMax(1, height)) + grain;
            int blue = 140 + int(90 * std::cos(std::hypot(x - width / 3, y - height / 2) * 0.05));
            // Tiles of 37x29 pixels whose column and row indices sum to a multiple of 5 turn flat
            // yellow, which forms diagonal bands; tile (0,0) and tile (1,4) are both yellow.
            if ((x / 37 + y / 29) % 5 == 0)
                red = 250, green = 240, blue = 20;
            // Inside a disc centred at two thirds across and one third down, blue drops to 22..37.
            // For 200x200 the centre is (133,66) with radius 40. This runs after the yellow bands,
            // so it also overrides their blue.
            if (std::hypot(x - width * 2 / 3, y - height / 3) < qMin(width, height) / 5)
                blue = 30 + grain;
            // Each channel is clamped to 0..255 before packing, so qRgb never gets an out-of-range
            // value.
            line[x] = qRgb(qBound(0, red, 255), qBound(0, green, 255), qBound(0, blue, 255));
        }
    }
    return image;
}

// Copies the picture with its colour bits unchanged and a repeating alpha ramp of (5x + 3y) mod
// 256; pixel (10,20) gets alpha 110, and (0,0) is fully transparent.
QImage withAlpha(const QImage &picture)
{
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = (line[x] & 0x00ffffffu) | (quint32((x * 5 + y * 3) & 255) << 24);
    }
    return image;
}

// How one row's input file is made from the varied picture.
enum class Input {
    Jpeg,
    ProgressiveJpeg,
    GreyJpeg,
    Png,
    PngWithAlpha,
    PalettePng,
    Bmp,
    Gif,
    TruncatedJpeg,
    CutJpegWithEnd,
    TruncatedBmp
};

// Builds the encoded bytes for one kind of input. scratch is used only for GIF. An empty result
// means the file could not be made, and the test rejects that.
QByteArray inputFile(Input kind, int width, int height, const QString &scratch)
{
    const QImage picture = variedPicture(width, height);
    switch (kind) {
    case Input::Jpeg:
        return fixtures::encode(picture, "jpeg");
    case Input::ProgressiveJpeg:
        return fixtures::encode(picture, "jpeg", true);
    case Input::GreyJpeg:
        // The greyscale conversion happens before encoding, so this JPEG is single-channel from
        // the start.
        return fixtures::encode(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg");
    case Input::Png:
        return fixtures::encode(picture, "png");
    case Input::PngWithAlpha:
        return fixtures::encode(withAlpha(picture), "png");
    case Input::PalettePng:
        return fixtures::encode(
            picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), "png");
    case Input::Bmp:
        return fixtures::encode(picture, "bmp");
    case Input::Gif: {
        // Qt writes no GIF; ImageMagick does, from four flat colours that
        // need no palette reduction.
        const QString bmp = scratch + QStringLiteral("/quadrants.bmp");
        const QString gif = scratch + QStringLiteral("/quadrants.gif");
        fixtures::writeFile(bmp, fixtures::encode(fixtures::quadrants(width, height), "bmp"));
        // The GIF's bytes are returned only when the helper reports the file was made; otherwise
        // the result is empty.
        return toolfixtures::made(
                   gif,
                   [&] {
                       return fixtures::runTool(QStringLiteral("convert"), {bmp, gif});
                   })
                   ? fixtures::readFile(gif)
                   : QByteArray();
    }
    case Input::TruncatedJpeg: {
        const QByteArray whole = fixtures::encode(picture, "jpeg");
        // Keeps the first three fifths of the file, so the JPEG has its headers but stops in the
        // middle of its scan data with no end marker; 10000 bytes become 6000.
        return whole.left(whole.size() * 3 / 5);
    }
    case Input::CutJpegWithEnd: {
        // Scan data missing, yet the file ends properly: libjpeg fills the
        // rest of the picture itself.
        const QByteArray whole = fixtures::encode(picture, "jpeg");
        // Appends the two-byte JPEG end-of-image marker after the first half of the file.
        return whole.left(whole.size() / 2) + QByteArray("\xFF\xD9", 2);
    }
    case Input::TruncatedBmp: {
        const QByteArray whole = fixtures::encode(picture, "bmp");
        // Half of the BMP: the header still promises the full pixel array, but only about half of
        // the rows are present.
        return whole.left(whole.size() / 2);
    }
    }
    // Reached only for a value outside the enumerators; the empty bytes then fail the test's
    // non-empty check.
    return {};
}

QByteArray sha256(const QByteArray &bytes)
{
    // Lower-case hex of the SHA-256 digest, 64 characters, in the same form as the expected
    // strings in the data table.
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

// Lets QTest::addColumn<Input> and QFETCH store and read the enum in a data row.
Q_DECLARE_METATYPE(Input)

class TestComposeOutput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any row. It compares the Qt library loaded at run time, not the headers
    // used at build time, and skips every row on a mismatch.
    void initTestCase()
    {
        if (QLatin1String(qVersion()) != QLatin1String(recordedWithQt))
            QSKIP("the reference hashes were recorded with another Qt version");
        installFontSubstitutions();
    }

    // The column order and names here must match both the order of the values streamed into each
    // row and the names given to QFETCH.
    void writesTheRecordedBytes_data()
    {
        QTest::addColumn<Input>("input");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("gray");
        QTest::addColumn<QString>("at");
        QTest::addColumn<QByteArray>("expected");

        // Each row's hash as the Linux build writes the file, then the
        // Windows build: Qt draws text with FreeType on one, GDI on the other.
        const auto row = [](const char *name, Input input, QSize size, const char *format,
                            bool gray, const char *at, const char *onLinux, const char *onWindows) {
#ifdef Q_OS_WIN
            // Only one of the two hashes is compiled in; the other is marked unused so the build
            // on each platform stays free of warnings.
            const char *expected = onWindows;
            Q_UNUSED(onLinux);
#else
            const char *expected = onLinux;
            Q_UNUSED(onWindows);
#endif
            // The format and position strings arrive as Latin-1 C strings and become QStrings here
            // to match their columns.
            QTest::newRow(name) << input << size << QString::fromLatin1(format) << gray
                                << QString::fromLatin1(at) << QByteArray(expected);
        };
        row("jpeg 200x200 to jpg", Input::Jpeg, {200, 200}, "jpg", false, "0,0",
            "83aabbf5d506d3bae44456176361e4492b5ca7efbd2385322086f002644f5c56",
            "8e027576242bd30488867c39d531c00616f08c3d8b08ac84733c838482bc5fe8");
        row("jpeg 200x200 to jpg, grey", Input::Jpeg, {200, 200}, "jpg", true, "0,0",
            "152a1c8dc2d8ed08170269ef3770f44cb23fd3ef2dbd263bb46e1217dd625807",
            "6bfb752891f37f08b098cdf95eb42ec6e0e8ce7828d1c54e8ae5168918574025");
        row("jpeg 200x200 to png", Input::Jpeg, {200, 200}, "png", false, "12,40",
            "8a8c22b924e1e5551d326ad9fbdd3c5690773a6ae08038a190de5eb892a15640",
            "669583a28492f648fb9c533a94ea33c508801aaed19f3b329a3130167f841964");
        row("jpeg 200x200 to bmp, grey", Input::Jpeg, {200, 200}, "bmp", true, "12,40",
            "9c317e47098cb8be8404027693e1aaa623e1c340c4645c46510988fcbc5f58a2",
            "530c744b826085487482042450e413455a3ff0899a8e8636ef08eb161ab5a8b3");
        row("progressive jpeg 333x97 to bmp", Input::ProgressiveJpeg, {333, 97}, "bmp", false,
            "300,80", "635fba8c350e77843193ef0d20b1b54887556cae9aa21b9317dfdb512082e96e",
            "cb57668e0c137d043d5135f363ceaceb91263fb1614baafe3f1c71964adcbcbd");
        row("grey jpeg 333x97 to png", Input::GreyJpeg, {333, 97}, "png", false, "5,5",
            "b23f39e5f7948a6d981749378efb37d9e6f3129cb6978eeaf4f1f77131c0887f",
            "d70c3e6a9d00968015a6501f2268ea3f517d4f7ca8a398846387363e4ce0ed89");
        row("png 333x97 to jpg, grey", Input::Png, {333, 97}, "jpg", true, "5,5",
            "8a2ada3b01fb59bbc9fa3c819a2fd67feaaf03f1dcc70d90032a1fa6329267b4",
            "e606032d31f39288c25b10dc5c3d3ae99238d2f2251139a537f847beadfcb98d");
        row("png with alpha 200x200 to bmp", Input::PngWithAlpha, {200, 200}, "bmp", false, "0,0",
            "c495af18a821bcf0609dc9fa17000c9b91764f6a8411cf93f197672bba110a4b",
            "789cb1636667bd01e73812025785b0576967f1d83027d018271ffbe448d9746c");
        row("palette png 200x200 to png, grey", Input::PalettePng, {200, 200}, "png", true, "0,0",
            "842287031fadd867161f8c349b6b9c27d06a52978b0fdbb0c1ea086368344f78",
            "f499c5a304e732715a3d3c4a60ab5237d1cfdd510a437b3242ff8e1f90438169");
        row("bmp 333x97 to bmp", Input::Bmp, {333, 97}, "bmp", false, "0,0",
            "392554ff7ec1e69742034b97868684d500b230d3ae7a5f419401f37cf263ac3f",
            "ab448e51449953fb4ef611a1982c06bbbeccb2d1e05bb8bfcdc864b2c1448160");
        row("gif 120x90 to png", Input::Gif, {120, 90}, "png", false, "0,0",
            "f2dd729986b07aae7d92756695fe07effad00a1ec574e789a7b7b100204303c3",
            "e9a4d4faddcad77d86d8d212e850c5c470a877804d00e073b1d8c1865f2cca33");
        // Both platforms recorded the same hash for the one-pixel picture.
        row("one pixel bmp to png", Input::Bmp, {1, 1}, "png", false, "0,0",
            "344e3734aedb388247566a7f5801cda8a7c3e880d9a6db01b7b6bdd82757a49b",
            "344e3734aedb388247566a7f5801cda8a7c3e880d9a6db01b7b6bdd82757a49b");
        row("truncated jpeg 200x200 to bmp", Input::TruncatedJpeg, {200, 200}, "bmp", false, "0,0",
            "96a92f41b523325cbdbe4b03ac24f11d2014a4026c667da495fd9c64d84f0e21",
            "830ee26e3fcb72163cd8091224d5d542c301701910ba3e03d23c1c84980ee9cb");
        row("jpeg cut short but ended 200x200 to bmp", Input::CutJpegWithEnd, {200, 200}, "bmp",
            false, "0,0", "13649bd9cb148e807171271f8615b01c4b1a82e44a9b87b6d6eeb75680090245",
            "c133d71b59a123e26b2dc64e1646d0d0abbce424a19115f5eda987552e34f25d");
        row("truncated bmp 333x97 to bmp, grey", Input::TruncatedBmp, {333, 97}, "bmp", true, "0,0",
            "bc1721b553af37710a8dcb9da91d01c1884bf511313ffe0f15127770662c510c",
            "c810439705484d47bbc5dcbc52dc2b87e489bc9b16c5e670190acbc24fd14c2a");
        row("jpeg 1600x1200 to bmp", Input::Jpeg, {1600, 1200}, "bmp", false, "700,500",
            "0ab7d118a508b7c3315c2cfcd0a54ade8c5dfe885d2fe21987c3564b2f7d3531",
            "9a4e7d0638ed344fd1ae0848e2e65c506bcfc93744569839c8d03fe8f8142bee");
        row("jpeg 1600x1200 to bmp, grey", Input::Jpeg, {1600, 1200}, "bmp", true, "700,500",
            "524178d0bd535f82ff72e7ff6313d0eef4dbb6e5bd6125cd62a0868a08fac8a2",
            "915bed4840fc56d3c75d65069f40af00b5b4516d51453111568934bb6a5efeca");
        row("jpeg 1600x1200 to jpg, grey", Input::Jpeg, {1600, 1200}, "jpg", true, "0,0",
            "b10a4fed4ff4b07db27112052b73f7c9ec4cf26c68bde41bc5a827d1a70a9e25",
            "c0f0c5ad795aa66773fe6930fa82115066a0f2fff14b8fe18756565ee1754b30");
        row("png 1600x1200 to png", Input::Png, {1600, 1200}, "png", false, "0,0",
            "d37d2442f4b556be058b7b9253f1e2bef3e72b6dcd0788c947f86cae37d1c54e",
            "99d9e00e18513b9f37203e1834dad69e5ffd64779f2f6de6e55a152c542021b2");
        row("bmp 2048x1536 to bmp, grey", Input::Bmp, {2048, 1536}, "bmp", true, "0,0",
            "cf3bd216f6b9e9de2f52605c61d585c5e58f0d71d5d453a9c6f2d6fac2fcbcd2",
            "28d00ae254745e7147dc29b4eb8ff76da89d8bd65c77bee167c842338310a178");
    }

    void writesTheRecordedBytes()
    {
        QFETCH(Input, input);
        QFETCH(QSize, size);
        QFETCH(QString, format);
        QFETCH(bool, gray);
        QFETCH(QString, at);
        QFETCH(QByteArray, expected);
        // unavailable() is called for every row, but only the GIF row is skipped when it returns a
        // reason, because that input needs an external tool.
        if (const QString why = toolfixtures::unavailable(); input == Input::Gif && !why.isEmpty())
            QSKIP(qPrintable(why));
        // The directory is removed when this object goes out of scope, so each row starts with its
        // own empty scratch space.
        QTemporaryDir work;
        const QByteArray bytes = inputFile(input, size.width(), size.height(), work.path());
        QVERIFY(!bytes.isEmpty());
        // The input is saved without any extension, whatever its real format is.
        const QString picture = work.filePath(QStringLiteral("picture"));
        QVERIFY(fixtures::writeFile(picture, bytes));
        // The output name carries the row's format as its extension; for example, "jpg" gives
        // captioned.jpg.
        const QString output = work.filePath(QStringLiteral("captioned.") + format);
        // The caption mixes CJK and Latin text at size 26 in bold, so the hash also covers drawing
        // text in both scripts.
        QStringList arguments{"--text", "欢迎光临 Velkin", "--at", at,     "--size",
                              "26",     "--bold",          "-o",   output, picture};
        if (gray)
            arguments << "--gray";

        const ComposeRun run = runComposeCommand(arguments);

        // A nonzero exit fails the row and shows the command's error output.
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QByteArray written = sha256(fixtures::readFile(output));
        // On a mismatch the message shows the hash that was actually written, so it can be
        // compared with the recorded one.
        QVERIFY2(written == expected, qPrintable("written " + written));
    }
};

// Creates the application object and runs the private slots in order: initTestCase first, then
// each data row.
QTEST_MAIN(TestComposeOutput)
#include "tst_composeoutput.moc"
