#include "app/pictureview.h"

#include "picture/areascale.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSize>
#include <QTest>

namespace {

const QSize space(582, 449);

QImage grabbed(QWidget &widget)
{
    QCoreApplication::processEvents();
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A view filling a magenta window, as the canvas sits in the main window:
// wherever the view is larger than the picture the window shows through.
struct ViewInWindow
{
    ViewInWindow()
    {
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::magenta);
        window.setPalette(palette);
        window.resize(space);
        view->resize(space);
    }

    static QRgb behind() { return QColor(Qt::magenta).rgb(); }

    QWidget window;
    PictureView *view = new PictureView(&window);
};

void pressCtrl(QWidget &widget, Qt::Key key)
{
    QTest::keyClick(&widget, key, Qt::ControlModifier);
    // The scroll area shows or hides its bars through a queued call.
    QCoreApplication::processEvents();
}

} // namespace

class TestPictureView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A picture that fits is drawn exactly as a plain 1:1 draw at the
    // top-left, with the window behind showing around it: no frame, no
    // scroll bars, no scaling.
    void fittingPictureIsAPlainDraw_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::newRow("portrait") << QSize(200, 200);
        QTest::newRow("exactly the space") << space;
        QTest::newRow("wide strip") << QSize(582, 3);
    }

    void fittingPictureIsAPlainDraw()
    {
        QFETCH(QSize, picture);
        const QImage image = fixtures::noise(picture.width(), picture.height(), 5);
        ViewInWindow shown;
        shown.view->setPicture(&image);
        shown.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
        QImage expected(space, QImage::Format_RGB32);
        expected.fill(ViewInWindow::behind());
        QPainter(&expected).drawImage(0, 0, image);

        QCOMPARE(grabbed(shown.window), expected);
        QVERIFY(!shown.view->horizontalScrollBar()->isVisible());
        QVERIFY(!shown.view->verticalScrollBar()->isVisible());
        QCOMPARE(shown.view->transform().zoom(), 1.0);
    }

    // A large picture is seen whole, and a press lands on the matching
    // picture pixel; so does the second press of a double click.
    void largePictureIsSeenWholeAndPressesMapBack()
    {
        const QImage image = fixtures::quadrants(2400, 1800);
        PictureView view;
        view.resize(space);
        view.setPicture(&image);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy presses(&view, &PictureView::pressed);

        const QImage shown = grabbed(view);
        QCOMPARE(view.transform().scaledSize(), QSize(582, 437));
        QCOMPARE(shown.pixel(100, 100), fixtures::quadrantColours[0]);
        QCOMPARE(shown.pixel(480, 100), fixtures::quadrantColours[1]);
        QCOMPARE(shown.pixel(100, 400), fixtures::quadrantColours[2]);
        QCOMPARE(shown.pixel(480, 400), fixtures::quadrantColours[3]);
        QVERIFY(!view.horizontalScrollBar()->isVisible());

        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(485, 400));
        QCOMPARE(presses.count(), 1);
        const QPointF at = presses.at(0).at(2).toPointF();
        QCOMPARE(at.x(), 485 * 2400.0 / 582);
        QCOMPARE(at.y(), 400 * 1800.0 / 437);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(97, 300));
        QCOMPARE(presses.count(), 2);
        QCOMPARE(presses.at(1).at(2).toPointF(), QPointF(97 * 2400.0 / 582, 300 * 1800.0 / 437));
    }

    // Short of memory for the smoothly scaled pixels, the view still shows
    // the picture, sampled as it is drawn, and nothing beyond it.
    void shortOfMemoryStillShowsThePicture()
    {
        SimulatedMemoryShortage shortage(PictureStep::View);
        const QImage image = fixtures::quadrants(2400, 1800);
        ViewInWindow view;
        view.view->setPicture(&image);
        view.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view.window));

        const QImage shown = grabbed(view.window);

        QCOMPARE(view.view->cachedBytes(), 0);
        QCOMPARE(shown.pixel(100, 100), fixtures::quadrantColours[0]);
        QCOMPARE(shown.pixel(480, 100), fixtures::quadrantColours[1]);
        QCOMPARE(shown.pixel(100, 400), fixtures::quadrantColours[2]);
        QCOMPARE(shown.pixel(480, 436), fixtures::quadrantColours[3]);
        QCOMPARE(shown.pixel(480, 437), ViewInWindow::behind());
    }

    // A drag and its release are reported in picture pixels too, and a
    // view placed while hidden maps them by its new size at once.
    void dragAndReleaseMapBack()
    {
        const QImage image = fixtures::quadrants(2400, 1800);
        PictureView view;
        view.place(QRect(QPoint(), space));
        view.setPicture(&image);
        QSignalSpy drags(&view, &PictureView::dragged);
        QSignalSpy releases(&view, &PictureView::released);

        QTest::mousePress(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        QTest::mouseMove(view.viewport(), QPoint(291, 200));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(291, 200));

        QCOMPARE(view.transform().scaledSize(), QSize(582, 437));
        QVERIFY(!drags.isEmpty());
        QCOMPARE(drags.last().at(0).toPointF(), QPointF(1200, 200 * 1800.0 / 437));
        QCOMPARE(releases.count(), 1);
        QCOMPARE(releases.at(0).at(0).toPointF(), QPointF(1200, 200 * 1800.0 / 437));
    }

    // The keys zoom, fit and show actual pixels; beyond the space the view
    // scrolls, and what it shows is the scaled picture at the scroll offset.
    void keysZoomAndTheViewScrolls()
    {
        const QImage image = fixtures::noise(1500, 1000, 5);
        PictureView view;
        view.resize(space);
        view.setPicture(&image);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        pressCtrl(view, Qt::Key_1);
        QCOMPARE(view.transform().zoom(), 1.0);
        QVERIFY(view.horizontalScrollBar()->isVisible());
        QVERIFY(view.verticalScrollBar()->isVisible());
        view.horizontalScrollBar()->setValue(700);
        view.verticalScrollBar()->setValue(300);
        const QSize seen = view.viewport()->size();
        QCOMPARE(grabbed(*view.viewport()), image.copy(QRect(QPoint(700, 300), seen)));

        pressCtrl(view, Qt::Key_Minus);
        QCOMPARE(view.transform().zoom(), 2.0 / 3);
        const QRect visible = view.transform().visibleScaledArea();
        QCOMPARE(grabbed(*view.viewport()).copy(QRect(QPoint(), visible.size())),
                 areaScaled(image, view.transform().scaledSize()).copy(visible));

        pressCtrl(view, Qt::Key_Equal);
        QCOMPARE(view.transform().zoom(), 1.0);
        pressCtrl(view, Qt::Key_0);
        QVERIFY(view.transform().isFitted());
        QVERIFY(!view.horizontalScrollBar()->isVisible());
        // Hiding the bars widens the view, and the fit follows it.
        QCOMPARE(view.transform().scaledSize(), QSize(582, 388));
    }

    // Ctrl+wheel zooms about the pointer; the wheel alone scrolls.
    void ctrlWheelZoomsAboutThePointer()
    {
        const QImage image = fixtures::noise(2000, 1600, 5);
        PictureView view;
        view.resize(space);
        view.setPicture(&image);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPointF pointer(400, 300);
        const QPointF before = view.transform().toPicture(pointer);

        QWheelEvent up(pointer, view.viewport()->mapToGlobal(pointer), QPoint(), QPoint(0, 120),
                       Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view.viewport(), &up);

        QVERIFY(view.transform().zoom() > view.transform().fitZoom());
        const QPointF after = view.transform().toPicture(pointer);
        const double pixel = 2000.0 / view.transform().scaledSize().width();
        QVERIFY(qAbs(after.x() - before.x()) <= pixel);
        QVERIFY(qAbs(after.y() - before.y()) <= pixel);
    }

    // Drawing into the picture repaints only what changed, scaled.
    void drawnChangesAreShownScaled()
    {
        QImage image = fixtures::noise(2400, 1800, 5);
        PictureView view;
        view.resize(space);
        view.setPicture(&image);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        grabbed(view);

        QPainter(&image).fillRect(QRect(1000, 700, 310, 90), Qt::blue);
        view.pictureChanged(QRect(1000, 700, 310, 90));

        const QImage expected = areaScaled(image, view.transform().scaledSize());
        QCOMPARE(grabbed(view).copy(QRect(QPoint(), expected.size())), expected);
        QVERIFY(view.cachedBytes() <= image.sizeInBytes() / 4);
    }
};

QTEST_MAIN(TestPictureView)
#include "tst_pictureview.moc"
