/*
 * Checks positionAfterCut, which moves a caption position in twips from a photo onto a rectangle
 * cut from it and resized to an output size. Expected places are given in pixels and turned into
 * twips with twipsPerPixel and roundTwips, the same rounding on both sides. The rows trace
 * subtracting the cut's corner, scaling by output size over cut size, and clamping into the
 * output. A second test doubles a position between pixels.
 */
#include "caption/captioncut.h"
#include "caption/twips.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTest>

// Where a caption lands on a cut-out of its picture, in twips (15 to the
// pixel): the same place relative to the cut, scaled with it.
class TestCaptionCut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keepsThePlaceRelativeToTheCut_data()
    {
        QTest::addColumn<QPoint>("before"); // pixels of the photo
        QTest::addColumn<QRect>("cut");
        QTest::addColumn<QSize>("output");
        QTest::addColumn<QPointF>("after"); // pixels of the cut-out
        QTest::newRow("own pixels, moved by the cut's corner")
            << QPoint(700, 500) << QRect(600, 400, 800, 800) << QSize(800, 800)
            << QPointF(100, 100);
        QTest::newRow("halved") << QPoint(700, 500) << QRect(600, 400, 800, 800) << QSize(400, 400)
                                << QPointF(50, 50);
        // (130, 90) minus the corner (100, 50) is (30, 40); times 640/200 that gives (96, 128).
        QTest::newRow("enlarged") << QPoint(130, 90) << QRect(100, 50, 200, 200) << QSize(640, 640)
                                  << QPointF(96, 128);
        // (1000, 1500) minus (0, 1000) is (1000, 500); times 512/1500 that gives about 341.33 and
        // 170.67 pixels, which at 15 twips per pixel is exactly 5120 and 2560 twips.
        QTest::newRow("to 512, a third of a pixel kept")
            << QPoint(1000, 1500) << QRect(0, 1000, 1500, 1500) << QSize(512, 512)
            << QPointF(1000 * 512 / 1500.0, 500 * 512 / 1500.0);
        QTest::newRow("at the cut's corner")
            << QPoint(300, 0) << QRect(300, 0, 1800, 1800) << QSize(200, 200) << QPointF(0, 0);
        // x is clamped to 0; y is (900 − 0) × 400/1800 = 200.
        QTest::newRow("left of the cut: its left edge")
            << QPoint(100, 900) << QRect(600, 0, 1800, 1800) << QSize(400, 400) << QPointF(0, 200);
        // y is clamped to 399, one less than the output height; x is (900 − 600) × 400/1800 ≈
        // 66.67.
        QTest::newRow("below the cut: its last row")
            << QPoint(900, 2900) << QRect(600, 0, 1800, 1800) << QSize(400, 400)
            << QPointF(300 * 400 / 1800.0, 399);
        QTest::newRow("beyond the right edge: its last column")
            << QPoint(3900, 10) << QRect(0, 0, 3000, 3000) << QSize(1024, 1024)
            << QPointF(1023, 10 * 1024 / 3000.0);
    }

    void keepsThePlaceRelativeToTheCut()
    {
        QFETCH(QPoint, before);
        QFETCH(QRect, cut);
        QFETCH(QSize, output);
        QFETCH(QPointF, after);
        const CaptionPosition position{before.x() * twipsPerPixel, before.y() * twipsPerPixel};

        const CaptionPosition moved = positionAfterCut(position, cut, output);

        QCOMPARE(moved.x, roundTwips(float(after.x() * twipsPerPixel)));
        QCOMPARE(moved.y, roundTwips(float(after.y() * twipsPerPixel)));
    }

    // A caption placed between pixels keeps its fraction.
    void keepsFractionsOfAPixel()
    {
        // At 15 twips per pixel this is 112 twips across and 3 down; a 100-pixel cut shown at 200
        // doubles both to 224 and 6.
        const CaptionPosition position{7 * twipsPerPixel + 7, 3};

        QCOMPARE(positionAfterCut(position, QRect(0, 0, 100, 100), QSize(200, 200)),
                 (CaptionPosition{2 * (7 * twipsPerPixel + 7), 6}));
    }
};

// Runs without a QApplication, since only plain geometry is computed.
QTEST_APPLESS_MAIN(TestCaptionCut)
#include "tst_captioncut.moc"
