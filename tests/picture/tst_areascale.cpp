/*
 * Tests areaScaled and AreaScale, which resize a picture by averaging each output pixel's
 * footprint in the source. Small hand-made pictures pin exact averages, including pixels shared
 * between two footprints and footprints too tall for narrow row sums. Noise pictures show that
 * scaling one rectangle alone gives the same pixels as the whole scaling. Smooth gradients are
 * compared against Qt's own smooth scaling within a small tolerance.
 */
#include "picture/areascale.h"
#include "tests/picture/picturefixtures.h"

#include <QRect>
#include <QSize>
#include <QTest>

namespace {

// A photo-like picture: smooth gradients, no pixel-to-pixel noise.
QImage gradients(int width, int height)
{
    // Red runs across and green down, each changing by about 255/width or 255/height per pixel,
    // while blue climbs diagonally and stays below 127.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(
                x, y, qRgb(x * 255 / width, y * 255 / height, (x + y) * 127 / (width + height)));
    return picture;
}

// Worst single-channel difference over all pixels; both pictures must share a size, which the
// caller checks first.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)),
                                qAbs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class TestAreaScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Whole blocks average exactly; a straddled pixel counts by its share.
    void averagesFootprints()
    {
        QImage picture(4, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(0, 0, 0));
        picture.setPixel(1, 0, qRgb(100, 10, 255));
        picture.setPixel(2, 0, qRgb(200, 20, 255));
        picture.setPixel(3, 0, qRgb(255, 255, 255));

        // Halving pairs pixels 0 and 1, then 2 and 3: (0 + 100) / 2 = 50, (0 + 10) / 2 = 5 and 255
        // / 2 = 127.5 rounds to 128; the second pair gives 227.5 → 228 and 137.5 → 138.
        const QImage halved = areaScaled(picture, QSize(2, 1));
        QCOMPARE(halved.pixel(0, 0), qRgb(50, 5, 128));
        QCOMPARE(halved.pixel(1, 0), qRgb(228, 138, 255));

        // Three picture pixels into two: 1.5 each, the middle one shared.
        const QImage thirds = areaScaled(picture.copy(0, 0, 3, 1), QSize(2, 1));
        // The left output pixel holds all of pixel 0 and half of pixel 1, so 0.5 × 100 / 1.5 =
        // 33.3 → 33 and 0.5 × 255 / 1.5 = 85; the right one gives (50 + 200) / 1.5 = 166.7 → 167.
        QCOMPARE(thirds.pixel(0, 0), qRgb(33, 3, 85));
        QCOMPARE(thirds.pixel(1, 0), qRgb(167, 17, 255));
    }

    // Footprints taller than the 257 whole rows the 16-bit row sums hold:
    // the sums are carried over, not wrapped around.
    void averagesTallFootprints()
    {
        QImage stripes(3, 1000, QImage::Format_RGB32);
        for (int y = 0; y < stripes.height(); ++y)
            for (int x = 0; x < stripes.width(); ++x)
                stripes.setPixel(x, y, y % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 10));
        QImage white(1, 600, QImage::Format_RGB32);
        white.fill(Qt::white);

        // A thousand alternating rows average to 127.5 → 128 for red and green and 5 for blue; a 3
        // × 3 output pixel still spans about 333 rows, and 600 white rows sum to 153000, well past
        // 65535.
        QCOMPARE(areaScaled(stripes, QSize(1, 1)).pixel(0, 0), qRgb(128, 128, 5));
        QCOMPARE(areaScaled(stripes, QSize(3, 3)).pixel(1, 1), qRgb(128, 128, 5));
        QCOMPARE(areaScaled(white, QSize(1, 1)).pixel(0, 0), qRgb(255, 255, 255));
    }

    // Scaling one rectangle gives exactly the whole scaling's pixels there.
    void partMatchesWhole_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<QRect>("part");
        QTest::newRow("fitted, odd ratio")
            << QSize(1000, 750) << QSize(583, 437) << QRect(101, 37, 57, 91);
        QTest::newRow("fitted, right and bottom edge")
            << QSize(1000, 750) << QSize(583, 437) << QRect(500, 400, 83, 37);
        QTest::newRow("one column") << QSize(997, 13) << QSize(61, 5) << QRect(30, 0, 1, 5);
        QTest::newRow("enlarged 3x") << QSize(40, 30) << QSize(120, 90) << QRect(7, 8, 50, 41);
        QTest::newRow("enlarged 1.5x") << QSize(41, 31) << QSize(62, 47) << QRect(1, 1, 60, 45);
        QTest::newRow("whole shared between threads")
            << QSize(1600, 1200) << QSize(582, 437) << QRect(200, 100, 300, 200);
        // A single output pixel has to average all 300 × 200 source pixels.
        QTest::newRow("tiny") << QSize(300, 200) << QSize(1, 1) << QRect(0, 0, 1, 1);
    }

    void partMatchesWhole()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, scaled);
        QFETCH(QRect, part);
        const QImage source = fixtures::noise(picture.width(), picture.height(), 7);
        const QImage whole = areaScaled(source, scaled);
        QImage target(part.size(), QImage::Format_RGB32);
        // Magenta makes any pixel of the part that scale leaves unwritten show in the comparison.
        target.fill(Qt::magenta);

        // The scaler is set up for the whole mapping, then asked for one output rectangle read
        // from the full source.
        AreaScale(picture, scaled).scale(source, part, target);

        QCOMPARE(target, whole.copy(part));
    }

    // On photo-like content it agrees with Qt's own smooth scaling.
    void agreesWithQtSmoothScaling_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("scaled");
        QTest::newRow("12 MP shape to the canvas") << QSize(1600, 1200) << QSize(582, 437);
        QTest::newRow("halved") << QSize(800, 600) << QSize(400, 300);
        QTest::newRow("tall") << QSize(300, 1000) << QSize(135, 449);
    }

    void agreesWithQtSmoothScaling()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, scaled);
        const QImage source = gradients(picture.width(), picture.height());

        const QImage ours = areaScaled(source, scaled);
        // Qt's smooth scaling is the reference; up to 2 per channel is allowed for rounding.
        const QImage qts = source.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        QCOMPARE(ours.size(), scaled);
        QVERIFY2(largestDifference(ours, qts) <= 2,
                 qPrintable(QString::number(largestDifference(ours, qts))));
    }

    void flatStaysFlat()
    {
        QImage flat(777, 333, QImage::Format_RGB32);
        flat.fill(qRgb(17, 200, 99));

        // A downscale, a 3× enlargement and a 5 × 1 strip must all keep the flat colour, checked
        // at the first and last pixels, where edge handling would show.
        for (const QSize size : {QSize(100, 43), QSize(777 * 3, 333 * 3), QSize(5, 1)}) {
            const QImage scaled = areaScaled(flat, size);
            QCOMPARE(scaled.size(), size);
            QCOMPARE(scaled.pixel(0, 0), qRgb(17, 200, 99));
            QCOMPARE(scaled.pixel(size.width() - 1, size.height() - 1), qRgb(17, 200, 99));
        }
    }
};

QTEST_APPLESS_MAIN(TestAreaScale)
#include "tst_areascale.moc"
