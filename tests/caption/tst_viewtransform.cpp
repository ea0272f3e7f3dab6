/*
 * Checks how ViewTransform fits a picture into a viewport, maps points and rectangles both ways,
 * steps the zoom around an anchor and follows viewport changes. Each test builds its transform
 * through transformFor, drives it with setZoom, setScrollOffset or the zoom calls, then compares
 * the scaled size, zoom, scroll limits and mapped geometry. Most rows use a 582x449 viewport and a
 * 4000x3000 picture, whose fitted zoom is 582/4000 and whose scaled size is 582x437.
 */
#include "caption/viewtransform.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTest>

namespace {

// The viewport is set before the picture, and every test goes through this one order.
ViewTransform transformFor(const QSize &picture, const QSize &viewport)
{
    ViewTransform view;
    view.setViewportSize(viewport);
    view.setPictureSize(picture);
    return view;
}

} // namespace

class TestViewTransform : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only pictures larger than the space are scaled, never up, aspect kept.
    void fitsWithoutEnlarging_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("viewport");
        QTest::addColumn<QSize>("scaled");
        QTest::addColumn<double>("zoom");
        QTest::newRow("portrait fits")
            << QSize(200, 200) << QSize(582, 449) << QSize(200, 200) << 1.0;
        QTest::newRow("exactly the space")
            << QSize(582, 449) << QSize(582, 449) << QSize(582, 449) << 1.0;
        // 449 x 582/583 is 448.23, so the height loses a pixel as well.
        QTest::newRow("one pixel too wide")
            << QSize(583, 449) << QSize(582, 449) << QSize(582, 448) << 582.0 / 583;
        // Width limits here because 582/4000 is below 449/3000; the height 3000 x 582/4000 is
        // 436.5 and must round up to 437.
        QTest::newRow("12 MP landscape, half rounds up")
            << QSize(4000, 3000) << QSize(582, 449) << QSize(582, 437) << 582.0 / 4000;
        // Height limits here: 1000 x 449/3000 is 149.67, which becomes 150.
        QTest::newRow("tall photo")
            << QSize(1000, 3000) << QSize(582, 449) << QSize(150, 449) << 449.0 / 3000;
        // 1 x 300/9000 would round to 0, yet one pixel of height is expected to remain.
        QTest::newRow("one pixel high strip")
            << QSize(9000, 1) << QSize(300, 300) << QSize(300, 1) << 300.0 / 9000;
    }

    void fitsWithoutEnlarging()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, viewport);
        QFETCH(QSize, scaled);
        QFETCH(double, zoom);

        const ViewTransform view = transformFor(picture, viewport);

        QCOMPARE(view.scaledSize(), scaled);
        QCOMPARE(view.zoom(), zoom);
        QVERIFY(view.isFitted());
        // A fitted picture is wholly visible, so there is nothing to scroll and the visible area
        // is the whole scaled picture.
        QCOMPARE(view.largestScroll(), QPoint(0, 0));
        QCOMPARE(view.visibleScaledArea(), QRect(QPoint(), scaled));
    }

    // View positions to picture positions and picture pixels to view pixels,
    // at several zooms and scroll offsets, including the last pixels.
    void mapsBetweenViewAndPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("zoom"); // 0 keeps the fitted zoom
        QTest::addColumn<QPoint>("scroll");
        QTest::addColumn<QPointF>("viewPoint");
        QTest::addColumn<QPointF>("picturePoint");
        QTest::addColumn<QRect>("pictureArea");
        QTest::addColumn<QRect>("viewArea");
        const QSize photo(4000, 3000);
        QTest::newRow("1:1 is the identity")
            << QSize(200, 200) << 0.0 << QPoint() << QPointF(10.5, 199) << QPointF(10.5, 199)
            << QRect(3, 4, 50, 20) << QRect(3, 4, 50, 20);
        // Each axis maps by its own picture-to-scaled ratio rather than by the zoom: x is 291 x
        // 4000/582 = 2000, while y uses 3000/437 because the height was rounded.
        QTest::newRow("fitted 12 MP")
            << photo << 0.0 << QPoint() << QPointF(291, 218.5) << QPointF(2000, 3000 * 218.5 / 437)
            << QRect(0, 0, 1, 1) << QRect(0, 0, 1, 1);
        QTest::newRow("fitted, last picture pixel in last view pixel")
            << photo << 0.0 << QPoint() << QPointF(581.99, 436.99)
            << QPointF(581.99 * 4000 / 582, 436.99 * 3000 / 437) << QRect(3999, 2999, 1, 1)
            << QRect(581, 436, 1, 1);
        // Picture columns 6 to 8 land at view 0.873 to 1.164, touching view pixels 0 and 1, so the
        // mapped rectangle grows to cover both.
        QTest::newRow("fitted, pixel straddling two view pixels")
            << photo << 0.0 << QPoint() << QPointF(0, 0) << QPointF(0, 0) << QRect(6, 0, 2, 1)
            << QRect(0, 0, 2, 1);
        // At zoom 0.5 with scroll (100,40), view (0,0) is picture (200,80); picture 201 to 205
        // scales to 100.5 to 102.5, less the scroll 0.5 to 2.5, which touches three view pixels.
        QTest::newRow("half, scrolled")
            << photo << 0.5 << QPoint(100, 40) << QPointF(0, 0) << QPointF(200, 80)
            << QRect(201, 81, 4, 4) << QRect(0, 0, 3, 3);
        // At zoom 2, (1+1001)/2 is 501 and (1+3)/2 is 2; picture pixel 501 covers scaled 1002 to
        // 1004, which is view 1 to 3.
        QTest::newRow("twice, scrolled")
            << photo << 2.0 << QPoint(1001, 3) << QPointF(1, 1) << QPointF(501, 2)
            << QRect(501, 2, 1, 1) << QRect(1, 1, 2, 2);
        // The scroll is the largest, 1600-582 by 1600-449, so view pixel 581 is scaled 1599 and
        // picture 1599/16 = 99.9375; the last picture pixel covers 16 view pixels from 566.
        QTest::newRow("sixteen times, last pixel")
            << QSize(100, 100) << 16.0 << QPoint(1600 - 582, 1600 - 449) << QPointF(581, 448)
            << QPointF(99.9375, 99.9375) << QRect(99, 99, 1, 1) << QRect(566, 433, 16, 16);
    }

    void mapsBetweenViewAndPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(double, zoom);
        QFETCH(QPoint, scroll);
        QFETCH(QPointF, viewPoint);
        QFETCH(QPointF, picturePoint);
        QFETCH(QRect, pictureArea);
        QFETCH(QRect, viewArea);
        ViewTransform view = transformFor(picture, QSize(582, 449));

        // The zoom is set before the scroll so that the scroll is checked against the limits of
        // the new zoom.
        if (zoom > 0)
            view.setZoom(zoom, QPointF());
        view.setScrollOffset(scroll);

        // The scroll must come back unchanged, so each row's scroll lies within the largest scroll
        // at its zoom.
        QCOMPARE(view.scrollOffset(), scroll);
        const QPointF mapped = view.toPicture(viewPoint);
        QVERIFY2(qAbs(mapped.x() - picturePoint.x()) < 1e-9 &&
                     qAbs(mapped.y() - picturePoint.y()) < 1e-9,
                 qPrintable(QStringLiteral("%1,%2").arg(mapped.x()).arg(mapped.y())));
        QCOMPARE(view.toView(pictureArea), viewArea);
    }

    // Ctrl+= and Ctrl+- walk the steps; fitting is one of them when it lies
    // between two, and the point under the anchor stays under it.
    void stepsThroughZooms_data()
    {
        QTest::addColumn<QString>("keys"); // + in, - out, f fit, 1 actual pixels
        QTest::addColumn<double>("zoom");
        QTest::addColumn<bool>("fitted");
        // The fitted zoom 0.1455 lies between the steps 1/8 and 1/6, so + from fitted goes to 1/6,
        // and - from there lands back on fitted rather than on 1/8.
        const double fitted = 582.0 / 4000;
        QTest::newRow("in from fitted") << "+" << 1.0 / 6 << false;
        QTest::newRow("in, out back to fitted") << "+-" << fitted << true;
        QTest::newRow("out below fitted") << "-" << 1.0 / 8 << false;
        // Seven presses out stop at 1/16 and go no lower.
        QTest::newRow("floor") << "-------" << 1.0 / 16 << false;
        QTest::newRow("actual pixels then in") << "1+" << 1.5 << false;
        // Eleven presses in from actual pixels stop at 16.
        QTest::newRow("ceiling") << "1+++++++++++" << 16.0 << false;
        QTest::newRow("actual pixels then fit") << "1f" << fitted << true;
        QTest::newRow("actual pixels then out") << "1-" << 2.0 / 3 << false;
    }

    void stepsThroughZooms()
    {
        QFETCH(QString, keys);
        QFETCH(double, zoom);
        QFETCH(bool, fitted);
        ViewTransform view = transformFor(QSize(4000, 3000), QSize(582, 449));
        const QPointF anchor(200, 150);

        // The picture point under the anchor is read before each key, so the move that key causes
        // can be measured against it.
        for (QChar key : keys) {
            const QPointF held = view.toPicture(anchor);
            if (key == QLatin1Char('+'))
                view.zoomIn(anchor);
            else if (key == QLatin1Char('-'))
                view.zoomOut(anchor);
            else if (key == QLatin1Char('1'))
                view.showActualPixels(anchor);
            else
                view.fit();
            // Held within a scaled pixel unless a scroll limit moved it.
            const QPoint most = view.largestScroll();
            const QPoint scroll = view.scrollOffset();
            // Only scrolls strictly inside the limits are checked, because at 0 or at the largest
            // scroll the clamp may shift the point.
            if (scroll.x() > 0 && scroll.x() < most.x()) {
                // The slack is one scaled pixel in picture pixels: at 1/6 the scaled width is 667,
                // so about 6 picture pixels.
                const double pixel = 4000.0 / view.scaledSize().width();
                QVERIFY(qAbs(view.toPicture(anchor).x() - held.x()) <= pixel);
            }
        }

        QCOMPARE(view.zoom(), zoom);
        QCOMPARE(view.isFitted(), fitted);
    }

    // Fitted pictures follow the window; a chosen zoom stays when it grows.
    void followsTheViewportOnlyWhileFitted()
    {
        ViewTransform view = transformFor(QSize(4000, 3000), QSize(582, 449));

        // Still fitted, so the zoom follows: the smaller of 1200/4000 and 1000/3000 is 0.3, giving
        // 1200x900.
        view.setViewportSize(QSize(1200, 1000));
        QCOMPARE(view.scaledSize(), QSize(1200, 900));
        // A viewport larger than the picture stops at zoom 1 and never enlarges.
        view.setViewportSize(QSize(5000, 5000));
        QCOMPARE(view.scaledSize(), QSize(4000, 3000));

        view.setViewportSize(QSize(582, 449));
        // A chosen zoom of 0.5 gives 2000x1500 and ends fitting, so the viewport changes below
        // keep that zoom.
        view.setZoom(0.5, QPointF());
        view.setScrollOffset(QPoint(100, 100));
        // A 1900x1400 viewport leaves a largest scroll of (100,100), so the scroll stays where it
        // was.
        view.setViewportSize(QSize(1900, 1400));
        QCOMPARE(view.scaledSize(), QSize(2000, 1500));
        QCOMPARE(view.scrollOffset(), QPoint(100, 100));
        // Growing to 1950x1450 lowers the largest scroll to (50,50), and the scroll is pulled down
        // to it.
        view.setViewportSize(QSize(1950, 1450));
        QCOMPARE(view.scrollOffset(), QPoint(50, 50));
    }

    void emptyPictureMapsNothing()
    {
        // An empty QSize picture yields empty results everywhere instead of a scale.
        const ViewTransform view = transformFor(QSize(), QSize(582, 449));

        QCOMPARE(view.scaledSize(), QSize());
        QCOMPARE(view.toView(QRect(0, 0, 10, 10)), QRect());
        QCOMPARE(view.visibleScaledArea(), QRect());
    }
};

// The transform is tested without an application object.
QTEST_APPLESS_MAIN(TestViewTransform)
#include "tst_viewtransform.moc"
