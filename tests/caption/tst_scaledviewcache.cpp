/*
 * Checks that a cache of the scaled view agrees exactly with scaling the whole picture afresh with
 * `areaScaled`. It also checks that updates rescale only what changed, that the cache stays within
 * a memory bound, and that under a simulated memory shortage it returns nothing rather than stale
 * pixels. A `ViewTransform` with a 582×449 viewport supplies the scaled size and visible area.
 * `ScaledViewCache::pixels` is asked for them after each `pictureChanged`, scroll or zoom.
 * `scaledPixelCount` and `keptBytes` report how much scaling the cache did and how much it holds.
 */
#include "caption/scaledviewcache.h"
#include "caption/viewtransform.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QVector>

namespace {

// One action of a scripted sequence. For 's', only the top-left of `area` is used, so the 1×1
// sizes below carry no meaning.
struct Step
{
    char kind;  // 'd' draw into the picture, 's' scroll, 'z' zoom to a factor
    QRect area; // drawn picture pixels, or the scroll offset in its top-left
    // Read only for 'z' steps.
    double zoom = 0.0;
};

} // namespace

// Needed so a vector of steps can be a test data column.
Q_DECLARE_METATYPE(QVector<Step>)

class TestScaledViewCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The kept view, updated piece by piece, must equal a fresh scaling of
    // the whole picture: the scaler computes each scaled pixel from its own
    // footprint only, so the criterion is exact equality, not a tolerance.
    // And each update rescales only the changed pixels plus a one-pixel rim.
    void partialUpdatesMatchFullRescale_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QVector<Step>>("steps");
        const QSize photo(2400, 1800);
        QTest::newRow("caption-sized changes, fitted")
            << photo
            << QVector<Step>{{'d', QRect(0, 0, 300, 60)},
                             {'d', QRect(1001, 999, 7, 3)},
                             {'d', QRect(2390, 1790, 10, 10)}};
        QTest::newRow("zoomed in, scrolled, drawn at the edge of view")
            << photo
            << QVector<Step>{{'z', {}, 0.5},
                             {'s', QRect(300, 200, 1, 1)},
                             {'d', QRect(590, 390, 40, 40)},
                             {'s', QRect(333, 150, 1, 1)},
                             {'d', QRect(700, 300, 200, 50)}};
        QTest::newRow("drawn out of view, then scrolled to it")
            << photo
            << QVector<Step>{{'z', {}, 2.0},
                             {'d', QRect(2000, 1500, 100, 100)},
                             {'s', QRect(3900, 2900, 1, 1)}};
        QTest::newRow("zoom changes") << photo
                                      << QVector<Step>{{'z', {}, 1.0 / 3},
                                                       {'d', QRect(5, 5, 9, 9)},
                                                       {'z', {}, 1.0 / 6},
                                                       {'z', {}, 0.25}};
    }

    void partialUpdatesMatchFullRescale()
    {
        QFETCH(QSize, picture);
        QFETCH(QVector<Step>, steps);
        // Noise rather than a flat fill, so a pixel scaled from the wrong place cannot pass as
        // right.
        QImage image = fixtures::noise(picture.width(), picture.height(), 99);
        ViewTransform view;
        view.setViewportSize(QSize(582, 449));
        view.setPictureSize(image.size());
        ScaledViewCache cache;
        // Primes the cache with the first view. Its cost is not counted, since each step measures
        // from the count taken just before it.
        cache.pixels(image, view.scaledSize(), view.visibleScaledArea(), view.visibleScaledArea());

        for (const Step &step : steps) {
            const qint64 before = cache.scaledPixelCount();
            qint64 allowed = 0;
            if (step.kind == 'd') {
                // The temporary painter is destroyed at the end of the statement, so the fill is
                // finished before the cache is told of the change. The red channel follows x, so
                // each fill differs from the last.
                QPainter(&image).fillRect(step.area, QColor(step.area.x() % 256, 30, 200));
                cache.pictureChanged(step.area);
                // Drawing may rescale at most the changed area in scaled pixels plus a one-pixel
                // rim on each side. For example, a 10×10 scaled area allows 12 × 12 = 144 pixels.
                const QRect rim = view.toScaled(step.area).adjusted(-1, -1, 1, 1);
                allowed = qint64(rim.width()) * rim.height();
            } else if (step.kind == 's') {
                view.setScrollOffset(step.area.topLeft());
                // A scroll or zoom may rescale at most one viewport, 582 × 449 = 261,318 pixels.
                allowed = qint64(view.viewportSize().width()) * view.viewportSize().height();
            } else {
                view.setZoom(step.zoom, QPointF());
                allowed = qint64(view.viewportSize().width()) * view.viewportSize().height();
            }
            const QRect visible = view.visibleScaledArea();
            const QImage shown = cache.pixels(image, view.scaledSize(), visible, visible);

            // Exact equality: the reference scales the whole current picture and crops it to what
            // is visible.
            QCOMPARE(shown, areaScaled(image, view.scaledSize()).copy(visible));
            QVERIFY2(
                cache.scaledPixelCount() - before <= allowed,
                qPrintable(
                    QStringLiteral("%1 > %2").arg(cache.scaledPixelCount() - before).arg(allowed)));
        }
    }

    // The cache never holds more than a quarter of the picture's bytes.
    void keepsAtMostAQuarterOfThePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("zoom"); // 0: fitted
        QTest::addColumn<bool>("keeps");
        // With no zoom set the picture is fitted to the viewport. At 1:1 nothing is scaled, so
        // there is nothing to keep.
        QTest::newRow("12 MP fitted") << QSize(4000, 3000) << 0.0 << true;
        QTest::newRow("12 MP at 1:1") << QSize(4000, 3000) << 1.0 << false;
        QTest::newRow("12 MP at 4x") << QSize(4000, 3000) << 4.0 << true;
        // 1164×898 is exactly twice the viewport each way, so the fitted view is a quarter of the
        // picture's pixels and just fits the bound.
        QTest::newRow("twice the space, fitted") << QSize(1164, 898) << 0.0 << true;
        QTest::newRow("just above the space, fitted") << QSize(700, 500) << 0.0 << false;
        // A quarter of a 200×200 picture is 40,000 bytes, fewer than the 261,318 pixels of the
        // viewport, so the view must be scaled on each paint and not kept.
        QTest::newRow("small picture far zoomed in") << QSize(200, 200) << 16.0 << false;
    }

    void keepsAtMostAQuarterOfThePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(double, zoom);
        QFETCH(bool, keeps);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        ViewTransform view;
        view.setViewportSize(QSize(582, 449));
        view.setPictureSize(picture);
        if (zoom > 0)
            view.setZoom(zoom, QPointF());
        ScaledViewCache cache;
        const QRect visible = view.visibleScaledArea();

        const QImage shown = cache.pixels(image, view.scaledSize(), visible, visible);

        QCOMPARE(shown.size(), visible.size());
        // The picture is one colour, so the bottom-right pixel shows the returned image was filled
        // to its last pixel.
        QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1), QColor(Qt::darkCyan).rgb());
        // The bound holds whether or not anything is kept.
        QVERIFY(cache.keptBytes() <= image.sizeInBytes() / 4);
        QCOMPARE(cache.keptBytes() > 0, keeps);
    }

    // Short of memory for scaled pixels the cache gives none rather than
    // stale ones, and once memory is back it shows the picture as it is.
    void shortOfMemoryLeavesNothingStale_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("zoom"); // 0: fitted
        QTest::addColumn<bool>("paintedBefore");
        QTest::addColumn<QPoint>("scrollTo"); // while short
        QTest::addColumn<bool>("shownWhileShort");
        const QSize photo(2400, 1800), small(200, 200);
        QTest::newRow("first paint") << photo << 0.0 << false << QPoint() << false;
        QTest::newRow("kept view scrolled") << photo << 0.5 << true << QPoint(300, 200) << false;
        QTest::newRow("kept view redrawn in place") << photo << 0.0 << true << QPoint() << true;
        QTest::newRow("scaled on each paint") << small << 16.0 << true << QPoint(50, 60) << false;
        QTest::newRow("at 1:1, nothing to scale") << small << 1.0 << false << QPoint() << true;
    }

    void shortOfMemoryLeavesNothingStale()
    {
        QFETCH(QSize, picture);
        QFETCH(double, zoom);
        QFETCH(bool, paintedBefore);
        QFETCH(QPoint, scrollTo);
        QFETCH(bool, shownWhileShort);
        QImage image = fixtures::noise(picture.width(), picture.height(), 99);
        ViewTransform view;
        view.setViewportSize(QSize(582, 449));
        view.setPictureSize(picture);
        if (zoom > 0)
            view.setZoom(zoom, QPointF());
        ScaledViewCache cache;
        if (paintedBefore)
            cache.pixels(image, view.scaledSize(), view.visibleScaledArea(),
                         view.visibleScaledArea());

        QImage shown;
        {
            // The shortage lasts only until the closing brace, so the later check runs with memory
            // back.
            SimulatedMemoryShortage shortage(PictureStep::View);
            const QRect drawn(picture.width() / 3, picture.height() / 3, 40, 30);
            QPainter(&image).fillRect(drawn, Qt::magenta);
            cache.pictureChanged(drawn);
            view.setScrollOffset(scrollTo);
            const QRect visible = view.visibleScaledArea();
            // The copy keeps what was returned while short apart from any later call on the cache.
            shown = cache.pixels(image, view.scaledSize(), visible, visible).copy();
        }

        const QRect visible = view.visibleScaledArea();
        const QImage expected = areaScaled(image, view.scaledSize()).copy(visible);
        // A null image means nothing was shown. Only an in-place redraw of a kept view, and the
        // 1:1 case with nothing to scale, show the picture while short.
        QCOMPARE(shown.isNull(), !shownWhileShort);
        if (shownWhileShort)
            QCOMPARE(shown, expected);
        // Once memory is back, the cache must show the magenta change and not an older view.
        QCOMPARE(cache.pixels(image, view.scaledSize(), visible, visible), expected);
    }

    // At 1:1 the picture's own pixels are shown, without a copy.
    void showsThePictureItselfAtOneToOne()
    {
        const QImage image = fixtures::noise(200, 200, 99);
        ScaledViewCache cache;

        // The scaled size equals the picture's size, so this is 1:1, and the returned pixels are
        // those of the last rectangle.
        const QImage shown = cache.pixels(image, image.size(), image.rect(), QRect(10, 20, 30, 40));

        QCOMPARE(shown, image.copy(10, 20, 30, 40));
        // The returned image starts in the picture's own row 20, 10 pixels of 4 bytes in, so no
        // pixels were copied.
        QCOMPARE(shown.constBits(), image.constScanLine(20) + 10 * 4);
        // Nothing was scaled at all.
        QCOMPARE(cache.scaledPixelCount(), 0);
    }
};

// No application object is created, since the test only paints into `QImage`s.
QTEST_APPLESS_MAIN(TestScaledViewCache)
#include "tst_scaledviewcache.moc"
