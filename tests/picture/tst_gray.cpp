/*
 * Tests the grey conversion. grayReference turns one RGB triple into a grey value; grayRows
 * rewrites rows of 32-bit pixels in place along a chosen GrayPath; grayImage does the same for a
 * QImage. Each supported path must match grayReference exactly on named colours, on greys, on all
 * 2^24 colours and on padded rows with guard bytes after them. Pixels hold blue in the low byte,
 * then green and red, with a fourth byte on top that must pass through unchanged. The grayImage
 * tests check which format comes out and that a shared image is detached, not written through.
 */
#include "picture/gray.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>
#include <vector>

namespace {

// Packs the fourth byte into bits 24–31 and copies the grey into the three low bytes by
// multiplying by 0x010101: a fourth byte of 0x5a and a grey of 99 give 0x5a636363.
quint32 greyPixel(quint32 fourth, quint32 grey)
{
    return fourth << 24 | grey * 0x010101u;
}

// The fourth byte each colour carries in the exhaustive image: varied, not constant.
quint32 fourthByteOf(quint32 colour)
{
    // Keeps the top eight bits of the wrapped 32-bit product, so neighbouring colours get
    // different fourth bytes and a path that drops or swaps that byte is caught.
    return (colour * 2654435761u) >> 24;
}

// One pixel of every colour, each with its own fourth byte.
QImage everyColour()
{
    // 4096 × 4096 is exactly 2^24 pixels. Row y supplies the top 12 bits of the colour and column
    // x the low 12: y = 1, x = 0 is colour 0x001000.
    QImage image(4096, 4096, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<quint32 *>(image.scanLine(y));
        for (quint32 x = 0; x < 4096; ++x) {
            const quint32 colour = quint32(y) << 12 | x;
            line[x] = fourthByteOf(colour) << 24 | colour;
        }
    }
    return image;
}

// What grayRows must leave in a buffer: the grey pixels, every other byte as it was.
std::vector<uchar> expectedRows(std::vector<uchar> bytes, qsizetype width, qsizetype height,
                                qsizetype bytesPerLine)
{
    // The buffer is taken by value and only the first width * 4 bytes of each row are rewritten,
    // so padding and trailing guard bytes keep whatever they held.
    for (qsizetype y = 0; y < height; ++y) {
        for (qsizetype x = 0; x < width; ++x) {
            uchar *at = bytes.data() + y * bytesPerLine + x * 4;
            quint32 pixel;
            // memcpy reads the pixel whatever the alignment of the byte buffer.
            std::memcpy(&pixel, at, 4);
            // Red comes from bits 16–23, green from bits 8–15 and blue from bits 0–7; the fourth
            // byte is put back untouched.
            pixel = greyPixel(
                pixel >> 24, grayReference(quint8(pixel >> 16), quint8(pixel >> 8), quint8(pixel)));
            std::memcpy(at, &pixel, 4);
        }
    }
    return bytes;
}

} // namespace

class TestGray : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portablePathsAreAlwaysSupported();
    void namedColours_data();
    void namedColours();
    void greysStayGrey();
    void everyColourOnEveryPath();
    void paddedRowsKeepTheirGuardBytes();
    void thirtyTwoBitImagesKeepFormatAndFourthByte_data();
    void thirtyTwoBitImagesKeepFormatAndFourthByte();
    void otherFormatsBecomeRgb32();
    void sharedImageIsNotChanged();
};

void TestGray::portablePathsAreAlwaysSupported()
{
    const std::vector<GrayPath> paths = supportedGrayPaths();

    // The two portable paths must always be listed first, in this order, and bestGrayPath must be
    // the last entry, the one furthest down the list.
    QVERIFY(paths.size() >= 2);
    QCOMPARE(paths[0], GrayPath::Reference);
    QCOMPARE(paths[1], GrayPath::Scalar);
    QCOMPARE(bestGrayPath(), paths.back());
    for (GrayPath path : paths)
        qInfo("supported: %s", grayPathName(path));
}

void TestGray::namedColours_data()
{
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<int>("grey");

    // Each row gives an RGB triple and the grey grayReference must return. The rounding rows check
    // ties that go to the even neighbour: 0.5 goes to 0, 2.5 to 2 and 5.5 to 6.
    QTest::newRow("white") << 255 << 255 << 255 << 255;
    QTest::newRow("black") << 0 << 0 << 0 << 0;
    QTest::newRow("red") << 255 << 0 << 0 << 99;
    QTest::newRow("green") << 0 << 255 << 0 << 128;
    QTest::newRow("blue") << 0 << 0 << 255 << 28;
    QTest::newRow("half rounds to even 0") << 0 << 1 << 0 << 0;
    QTest::newRow("half rounds to even 2") << 0 << 3 << 0 << 2;
    QTest::newRow("half rounds down to even 2") << 0 << 5 << 0 << 2;
    QTest::newRow("5.5 rounds to even 6") << 0 << 0 << 50 << 6;
    QTest::newRow("double sum above the half") << 2 << 3 << 2 << 3;
    QTest::newRow("no fused multiply-add") << 8 << 10 << 58 << 14;
}

// Each colour fills a row long enough for the vector loops and their tails.
void TestGray::namedColours()
{
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(int, grey);
    // Checks the reference alone first, so a failure there is not blamed on a path.
    QCOMPARE(int(grayReference(quint8(red), quint8(green), quint8(blue))), grey);

    for (GrayPath path : supportedGrayPaths()) {
        const quint32 colour = quint32(red) << 16 | quint32(green) << 8 | quint32(blue);
        // Every pixel carries 0x5a as its fourth byte, and that byte must survive on every path.
        std::vector<quint32> row(37, 0x5a000000u | colour);

        // Width 37, one row, 148 bytes per line: no padding, so the whole vector is pixels.
        grayRows(reinterpret_cast<uchar *>(row.data()), 37, 1, 37 * 4, path);

        const std::vector<quint32> expected(37, greyPixel(0x5a, quint32(grey)));
        QVERIFY2(row == expected, grayPathName(path));
    }
}

void TestGray::greysStayGrey()
{
    for (GrayPath path : supportedGrayPaths()) {
        std::vector<quint32> row(256);
        // Pixel v has every channel equal to v and fourth byte 255 - v. A grey input must come
        // back as the same grey, with its fourth byte unchanged.
        for (quint32 v = 0; v < 256; ++v)
            row[v] = greyPixel(255 - v, v);

        grayRows(reinterpret_cast<uchar *>(row.data()), 256, 1, 256 * 4, path);

        for (quint32 v = 0; v < 256; ++v)
            QVERIFY2(row[v] == greyPixel(255 - v, v), grayPathName(path));
    }
}

void TestGray::everyColourOnEveryPath()
{
    // The 16 MB table of expected greys is built once from the reference and reused for every
    // path.
    std::vector<quint8> expected(1u << 24);
    for (quint32 colour = 0; colour < expected.size(); ++colour)
        expected[colour] = grayReference(quint8(colour >> 16), quint8(colour >> 8), quint8(colour));
    const QImage colours = everyColour();

    for (GrayPath path : supportedGrayPaths()) {
        // Each path gets a fresh copy, because grayRows works in place and would otherwise convert
        // an already grey image.
        QImage image = colours.copy();
        QElapsedTimer timer;
        timer.start();
        grayRows(image.bits(), image.width(), image.height(), image.bytesPerLine(), path);
        qInfo("%s: all 2^24 colours in %lld ms", grayPathName(path), timer.elapsed());

        qsizetype wrong = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
            for (quint32 x = 0; x < 4096; ++x) {
                const quint32 colour = quint32(y) << 12 | x;
                // Every mismatch is counted, but only the first five are logged, so a broken path
                // does not flood the output.
                if (line[x] != greyPixel(fourthByteOf(colour), expected[colour]) && wrong++ < 5)
                    qWarning("%s: colour %06x gives %08x", grayPathName(path), colour, line[x]);
            }
        }
        QCOMPARE(wrong, 0);
    }
}

// Every width up to 70 (all tails of the 4-, 8- and 16-pixel loops) and
// some across the 256- and 1024-pixel chunks, rows padded and a guard after
// the last row: only width * 4 bytes per row may change.
void TestGray::paddedRowsKeepTheirGuardBytes()
{
    // Widths on either side of 256 and 1024, plus 2100, cross the chunk boundaries named above;
    // widths 1 to 70 are added below.
    std::vector<qsizetype> widths = {255, 257, 1023, 1025, 2100};
    for (qsizetype width = 1; width <= 70; ++width)
        widths.push_back(width);
    // A fixed seed keeps the random buffer contents the same on every run, so a failure can be
    // repeated.
    QRandomGenerator random(7);
    for (GrayPath path : supportedGrayPaths()) {
        for (qsizetype width : widths) {
            for (qsizetype padding : {0, 4, 12}) {
                // For example, width 3 with padding 12 gives 24 bytes per line and a buffer of 3 ×
                // 24 + 64 = 136 bytes, the last 64 being the guard.
                const qsizetype height = 3, bytesPerLine = width * 4 + padding;
                std::vector<uchar> buffer(height * bytesPerLine + 64);
                for (uchar &byte : buffer)
                    byte = uchar(random.bounded(256));
                // The expectation is taken from a copy before grayRows overwrites the buffer.
                const std::vector<uchar> expected =
                    expectedRows(buffer, width, height, bytesPerLine);

                grayRows(buffer.data(), width, height, bytesPerLine, path);

                const QByteArray where = QByteArray(grayPathName(path)) + ", width " +
                                         QByteArray::number(width) + ", padding " +
                                         QByteArray::number(padding);
                QVERIFY2(buffer == expected, where.constData());
            }
        }
    }
}

void TestGray::thirtyTwoBitImagesKeepFormatAndFourthByte_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
}

void TestGray::thirtyTwoBitImagesKeepFormatAndFourthByte()
{
    QFETCH(QImage::Format, format);
    QImage image(33, 9, format);
    // One colour over a 33 × 9 image, the same triple as the "no fused multiply-add" row, with
    // alpha 80.
    image.fill(qRgba(8, 10, 58, 80));
    // The expected grey comes from the pixel as it sits in memory, not from the values passed to
    // fill.
    const QRgb stored = *reinterpret_cast<const QRgb *>(image.constScanLine(0));

    grayImage(image);

    QCOMPARE(image.format(), format);
    // Every pixel must hold the grey of the stored channels, with the stored fourth byte (alpha)
    // unchanged, and the format must be unchanged too.
    const quint32 grey =
        grayReference(quint8(qRed(stored)), quint8(qGreen(stored)), quint8(qBlue(stored)));
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const quint32 *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(line[x], greyPixel(quint32(qAlpha(stored)), grey));
    }
}

void TestGray::otherFormatsBecomeRgb32()
{
    // A 24-bit format cannot be converted in place as 32-bit words, so the result must come back
    // as RGB32.
    QImage image(5, 3, QImage::Format_RGB888);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(4, 2, QColor(2, 3, 2));

    grayImage(image);

    QCOMPARE(image.format(), QImage::Format_RGB32);
    // Pure red gives 99 and (2, 3, 2) gives 3, matching the named rows above.
    QCOMPARE(image.pixel(0, 0), qRgb(99, 99, 99));
    QCOMPARE(image.pixel(4, 2), qRgb(3, 3, 3));
}

void TestGray::sharedImageIsNotChanged()
{
    QImage original(4, 4, QImage::Format_RGB32);
    original.fill(qRgb(0, 0, 255));
    // The copy shares its pixel data with the original, so grayImage has to detach it before
    // writing.
    QImage copy = original;

    grayImage(copy);

    QCOMPARE(copy.pixel(1, 1), qRgb(28, 28, 28));
    // The original must still be pure blue, while the copy becomes grey 28 as in the blue row.
    QCOMPARE(original.pixel(1, 1), qRgb(0, 0, 255));
}

QTEST_GUILESS_MAIN(TestGray)
#include "tst_gray.moc"
