/*
 * Checks how a caption is drawn onto a canvas and where it lands, using a gradient picture and
 * locating the blue box by its pure-blue pixels. Every test draws with `drawCaption` or
 * `moveCaption` on a `CanvasSurface` and then compares the canvas `image()` with its `picture()`,
 * or reads back `drawnCaptionBox`. The worked positions use 15 twips per pixel: 300 twips across
 * and 450 down land at pixel (20, 30). `initTestCase` runs once before every test so all text is
 * drawn with the same font setup.
 */
#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "caption/twips.h"

#include <QPoint>
#include <QRect>
#include <QTest>

// Lets `CaptionPosition` serve as a `QTest` data column and be read back with `QFETCH`.
Q_DECLARE_METATYPE(CaptionPosition)

namespace {

// A picture with a gradient, so a restore from the wrong place shows.
QImage testPicture(int width = 200, int height = 200)
{
    // The pixel at (x, y) is (x mod 256, y mod 256, (x+y) mod 256). It can never be pure blue or
    // pure white, because x and y both 0 mod 256 forces blue to 0, and red and green both 255
    // forces blue to 254. So any blue or white pixel found later was drawn.
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
    return picture;
}

// A caption in the start-up style: white text on a blue box at 20 pt.
Caption captionOf(const QString &text, CaptionPosition position = {})
{
    Caption caption;
    caption.text = text;
    caption.position = position;
    return caption;
}

// The box behind the caption: the extent of pure-blue pixels.
QRect blueBox(const QImage &image)
{
    // An empty `QRect` stays empty when no blue pixel is found, and each union grows it to cover
    // the new pixel.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(0, 0, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The bounds are inclusive, through `bottom()` and `right()`. An empty box runs no iteration and
// gives false.
bool hasWhiteInside(const QImage &image, const QRect &box)
{
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255))
                return true;
    return false;
}

} // namespace

class TestCaptionRedraw : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void redrawDrawsBoxAndTextAtPosition()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture());

        drawCaption(canvas, captionOf(QStringLiteral("   Velkin  "), {300, 450}));

        const QRect box = blueBox(canvas.image());
        // 300 / 15 = 20 and 450 / 15 = 30 pixels.
        QCOMPARE(box.topLeft(), QPoint(20, 30));
        QVERIFY(box.width() > 40);
        QVERIFY(hasWhiteInside(canvas.image(), box));
    }

    // A press grabs the caption by the box drawnCaptionBox() names, so it
    // must be the box drawn, however the twips round.
    void drawnBoxIsTheBoxOnTheCanvas_data()
    {
        QTest::addColumn<CaptionPosition>("position");
        QTest::newRow("whole pixels") << CaptionPosition{300, 450};
        // 307 / 15 ≈ 20.47 and 442 / 15 ≈ 29.47 pixels. The next row, 308 and 443, gives about
        // 20.53 and 29.53, so the two rows fall on either side of a half pixel.
        QTest::newRow("twips rounding down") << CaptionPosition{307, 442};
        QTest::newRow("twips rounding up") << CaptionPosition{308, 443};
        // -20 and -10 pixels: the box starts off the canvas. In the next row 2700 and 2850 give
        // 180 and 190, so the box runs past the 200-pixel edge.
        QTest::newRow("partly past the top-left") << CaptionPosition{-300, -150};
        QTest::newRow("partly past the bottom-right") << CaptionPosition{2700, 2850};
    }

    void drawnBoxIsTheBoxOnTheCanvas()
    {
        QFETCH(CaptionPosition, position);
        CanvasSurface canvas;
        canvas.setPicture(testPicture());
        const Caption caption = captionOf(QStringLiteral("   Velkin  "), position);

        drawCaption(canvas, caption);

        // `blueBox` sees only pixels on the canvas, so the named box is clipped to the canvas
        // before comparing.
        QCOMPARE(drawnCaptionBox(canvas).intersected(canvas.image().rect()),
                 blueBox(canvas.image()));
    }

    // Nothing drawn, nothing to grab; a grey pass leaves the caption where
    // it was drawn.
    void drawnBoxFollowsWhatTheCanvasShows()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture());
        QVERIFY(drawnCaptionBox(canvas).isEmpty());
        drawCaption(canvas, captionOf(QStringLiteral("Velkin"), {300, 450}));
        const QRect drawn = blueBox(canvas.image());

        // The grey pass must leave the named box unchanged, even though the blue pixels are now
        // grey.
        QCOMPARE(canvas.turnGray(), PictureError::None);
        QCOMPARE(drawnCaptionBox(canvas), drawn);
        drawCaption(canvas, captionOf(QString(), {300, 450}));
        QVERIFY(drawnCaptionBox(canvas).isEmpty());
    }

    void emptyCaptionLeavesThePictureAlone()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture());
        drawCaption(canvas, captionOf(QStringLiteral("Velki"), {}));

        drawCaption(canvas, captionOf(QString(), {}));

        // After the empty caption the shown image equals the bare picture, so the earlier
        // caption's pixels were put back from it.
        QCOMPARE(canvas.image(), canvas.picture());
    }

    void spacesWidenTheBox()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture());
        drawCaption(canvas, captionOf(QStringLiteral("Velkin"), {}));
        const QRect bare = blueBox(canvas.image());

        drawCaption(canvas, captionOf(QStringLiteral("   Velkin  "), {}));

        // Leading and trailing spaces count toward the box, adding more than 10 pixels.
        QVERIFY(blueBox(canvas.image()).width() > bare.width() + 10);
    }

    void roundingOfPressPoints_data()
    {
        QTest::addColumn<float>("twips");
        QTest::addColumn<qint32>("stored");
        // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4, and 1234.5 to 1234.
        QTest::newRow("2.5 to even") << 2.5f << 2;
        QTest::newRow("3.5 to even") << 3.5f << 4;
        QTest::newRow("1234.5") << 1234.5f << 1234;
        QTest::newRow("1234.75") << 1234.75f << 1235;
        QTest::newRow("32766.5") << 32766.5f << 32766;
        // The result is not held to 16 bits: 32767.5 goes to 32768.
        QTest::newRow("32767.5 beyond 16 bits") << 32767.5f << 32768;
        // 5000 pixels × 15 = 75000 twips, well past 16 bits.
        QTest::newRow("pixel 5000") << 75000.0f << 75000;
    }

    void roundingOfPressPoints()
    {
        QFETCH(float, twips);
        QFETCH(qint32, stored);
        QCOMPARE(roundTwips(twips), stored);
    }

    void pressDrawsThereAndStoresRoundedPoint()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture(3000, 300));
        Caption caption = captionOf(QStringLiteral("Hi"));

        moveCaption(canvas, caption, 37552.5f, 600.0f);

        // The stored x is rounded to even (37552), but the box is drawn at 37552.5 / 15 = 2503.5,
        // which lands on pixel 2504. Starting from the stored 37552 would give about 2503.47
        // instead. Likewise 600 / 15 = 40.
        QCOMPARE(caption.position.x, 37552);
        QCOMPARE(caption.position.y, 600);
        QCOMPARE(blueBox(canvas.image()).topLeft(), QPoint(2504, 40));
    }

    void largerSizeGivesTallerBoxAtSamePlace()
    {
        CanvasSurface canvas;
        canvas.setPicture(testPicture());
        Caption caption = captionOf(QStringLiteral("Velkin"), {150, 150});
        caption.style.font.size = 20;
        drawCaption(canvas, caption);
        const QRect at20 = blueBox(canvas.image());

        caption.style.font.size = 21;
        drawCaption(canvas, caption);
        const QRect at21 = blueBox(canvas.image());

        QCOMPARE(caption.style.font.size, 21.0f);
        // The top-left stays where it was, so a bigger font grows the box down and right.
        QCOMPARE(at21.topLeft(), at20.topLeft());
        QVERIFY(at21.height() > at20.height());
    }

    void chineseAndVeryLongCaptions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("chinese") << QStringLiteral("欢迎光临");
        // Five thousand characters reach far past the 200-pixel canvas.
        QTest::newRow("five thousand characters") << QString(5000, QLatin1Char('W'));
    }

    void chineseAndVeryLongCaptions()
    {
        QFETCH(QString, text);
        CanvasSurface canvas;
        canvas.setPicture(testPicture());

        drawCaption(canvas, captionOf(text, {}));

        const QRect box = blueBox(canvas.image());
        QCOMPARE(box.topLeft(), QPoint(0, 0));
        QVERIFY(hasWhiteInside(canvas.image(), box));
        drawCaption(canvas, captionOf(QString(), {}));
        // Even a box clipped by the canvas is fully undrawn by an empty caption.
        QCOMPARE(canvas.image(), canvas.picture());
    }
};

// Creates the application object that text drawing needs, unlike the app-less main of the
// scaled-view test.
QTEST_MAIN(TestCaptionRedraw)
#include "tst_captionredraw.moc"
