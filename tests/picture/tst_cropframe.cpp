/*
 * Tests CropFrame, a square crop area kept inside a picture, and applyCropKey, which turns key
 * presses into moves and resizes. A frame starts as the largest centred square. Each key case
 * first reaches a known square by dragging a corner and moving the frame, then applies one key
 * with a step of 7 pixels and checks the clamped result. In a corner drag, the opposite corner
 * stays fixed.
 */
#include "picture/cropframe.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

class TestCropFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startsAsTheLargestCentredSquare_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("frame");
        // 4000 × 3000 gives side 3000 and x = (4000 − 3000) / 2 = 500; in the portrait case 1400 −
        // 1001 = 399 leaves y = 199, with the odd pixel going below.
        QTest::newRow("landscape") << QSize(4000, 3000) << QRect(500, 0, 3000, 3000);
        QTest::newRow("portrait, odd margin") << QSize(1001, 1400) << QRect(0, 199, 1001, 1001);
        QTest::newRow("square") << QSize(1200, 1200) << QRect(0, 0, 1200, 1200);
        QTest::newRow("empty") << QSize() << QRect();
    }

    void startsAsTheLargestCentredSquare()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, frame);

        QCOMPARE(CropFrame(picture).rect(), frame);
    }

    // Every way of moving or sizing keeps a square wholly inside the picture.
    void keysAndDragsStayInside_data()
    {
        QTest::addColumn<QRect>("start"); // reached by dragging and moving
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QRect>("frame");
        const int none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const QRect middle(1000, 1000, 800, 800);
        // Arrow keys move the frame by the step of 7; Shift makes it ten steps, so Up moves it by
        // 70.
        QTest::newRow("right by a step")
            << middle << int(Qt::Key_Right) << none << QRect(1007, 1000, 800, 800);
        QTest::newRow("up by ten steps")
            << middle << int(Qt::Key_Up) << shift << QRect(1000, 930, 800, 800);
        // 3 − 70 would leave the picture, so x stops at 0; likewise 2195 + 7 stops at 3000 − 800 =
        // 2200.
        QTest::newRow("left into the edge")
            << QRect(3, 50, 800, 800) << int(Qt::Key_Left) << shift << QRect(0, 50, 800, 800);
        QTest::newRow("down into the edge")
            << QRect(0, 2195, 800, 800) << int(Qt::Key_Down) << none << QRect(0, 2200, 800, 800);
        // With Control, Right grows 800 to 807 about the centre, the left edge moving 4 and the
        // right 3, while Up shrinks, here by 70 to 730.
        QTest::newRow("grow about the centre")
            << middle << int(Qt::Key_Right) << ctrl << QRect(996, 996, 807, 807);
        QTest::newRow("shrink by ten steps")
            << middle << int(Qt::Key_Up) << ctrlShift << QRect(1035, 1035, 730, 730);
        // Growing about the centre would put the corner at −35, so the square is pushed back to 0.
        QTest::newRow("grow pushed off the edge")
            << QRect(0, 0, 800, 800) << int(Qt::Key_Plus) << shift << QRect(0, 0, 870, 870);
        // 2990 + 70 is capped at the picture's height of 3000 and kept centred: 500 + 1495 − 1500
        // = 495.
        QTest::newRow("grow to the picture's height")
            << QRect(500, 10, 2990, 2990) << int(Qt::Key_Plus) << shift
            << QRect(495, 0, 3000, 3000);
        // 20 − 70 stops at the smallest side, 16, kept centred at 100 + 2.
        QTest::newRow("shrink to the smallest")
            << QRect(100, 100, 20, 20) << int(Qt::Key_Minus) << shift << QRect(102, 102, 16, 16);
    }

    void keysAndDragsStayInside()
    {
        QFETCH(QRect, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QRect, frame);
        CropFrame crop(QSize(4000, 3000));
        // The drag starts from the first frame's top left, (500, 0), so the side becomes start's
        // width; moveTo then puts it in place.
        crop.dragCorner(Qt::BottomRightCorner, crop.rect().topLeft() + QPoint(start.width(), 0));
        crop.moveTo(start.topLeft());
        QCOMPARE(crop.rect(), start);

        QVERIFY(applyCropKey(crop, key, Qt::KeyboardModifiers(modifiers), 7));

        QCOMPARE(crop.rect(), frame);
    }

    void dragsACorner_data()
    {
        QTest::addColumn<int>("corner");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("frame");
        // From (1000, 1000, 800, 800): the opposite corner stays put.
        QTest::newRow("bottom right out")
            << int(Qt::BottomRightCorner) << QPoint(2000, 1900) << QRect(1000, 1000, 1000, 1000);
        // The side follows the larger of the drag's two distances from the fixed corner: 1800 −
        // 1400 = 400 beats 1800 − 1500 = 300.
        QTest::newRow("top left in")
            << int(Qt::TopLeftCorner) << QPoint(1500, 1400) << QRect(1400, 1400, 400, 400);
        // The top edge caps the side at the fixed bottom's 1800.
        QTest::newRow("top right beyond the top edge")
            << int(Qt::TopRightCorner) << QPoint(3000, -500) << QRect(1000, 0, 1800, 1800);
        // A drag almost onto the fixed top right corner still leaves the 16-pixel minimum.
        QTest::newRow("bottom left past the fixed corner")
            << int(Qt::BottomLeftCorner) << QPoint(1799, 1001) << QRect(1784, 1000, 16, 16);
    }

    void dragsACorner()
    {
        QFETCH(int, corner);
        QFETCH(QPoint, to);
        QFETCH(QRect, frame);
        CropFrame crop(QSize(4000, 3000));
        // From the starting (500, 0, 3000, 3000) frame, a bottom right corner at (1300, 800) gives
        // side 800.
        crop.dragCorner(Qt::BottomRightCorner, QPoint(1300, 800));
        crop.moveTo(QPoint(1000, 1000));
        QCOMPARE(crop.rect(), QRect(1000, 1000, 800, 800));

        crop.dragCorner(Qt::Corner(corner), to);

        QCOMPARE(crop.rect(), frame);
    }

    void leavesOtherKeysAlone()
    {
        CropFrame crop(QSize(400, 300));

        QVERIFY(!applyCropKey(crop, Qt::Key_A, Qt::NoModifier, 1));
        // A key that applyCropKey does not handle returns false and leaves the 400 × 300 picture's
        // starting square as it was.
        QCOMPARE(crop.rect(), QRect(50, 0, 300, 300));
    }
};

QTEST_APPLESS_MAIN(TestCropFrame)
#include "tst_cropframe.moc"
