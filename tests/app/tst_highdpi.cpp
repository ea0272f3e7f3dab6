#include "app/canvas.h"
#include "app/croparea.h"
#include "app/cropdialog.h"
#include "app/mainwindow.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"

#include <QApplication>
#include <QPoint>
#include <QSize>
#include <QTest>

// On a screen scaled by two the window is drawn twice as large, but the
// composed image keeps the picture's pixel size and the caption its 96 dpi
// layout, so saved files do not depend on the screen.
class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composedImageIgnoresTheScreenScale()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.devicePixelRatio(), 2.0);
        QTest::mousePress(window.canvas()->viewport(), Qt::LeftButton, {}, QPoint(40, 50));
        const CanvasSurface &shown = window.canvas()->surface();

        CanvasSurface unscaled;
        unscaled.setPicture(shown.picture());
        drawCaption(unscaled, window.caption());

        QCOMPARE(shown.image().size(), QSize(200, 200));
        QCOMPARE(shown.image().devicePixelRatio(), 1.0);
        QCOMPARE(shown.image(), unscaled.image());
        QCOMPARE(window.caption().position.x, 600);
    }

    // The crop window's photo is made for the screen's pixels: a photo of
    // one-pixel stripes, fitted at half its size, still shows each stripe
    // on a screen scaled by two, where a preview made at 1x would show
    // their average grey enlarged.
    void cropPreviewIsMadeForTheScreensPixels()
    {
        QImage stripes(1280, 960, QImage::Format_RGB32);
        for (int x = 0; x < stripes.width(); ++x)
            for (int y = 0; y < stripes.height(); ++y)
                stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
        CropDialog dialog(stripes);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));

        const QImage shown = area->grab().toImage();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        // The frame's middle, in the screen's pixels.
        const QPoint middle = area->frameOnScreen().center() * 2;
        int alternations = 0;
        for (int x = middle.x(); x < middle.x() + 40; ++x)
            alternations += std::abs(qGray(shown.pixel(x, middle.y())) -
                                     qGray(shown.pixel(x + 1, middle.y()))) > 200;
        QCOMPARE(alternations, 40);
    }
};

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    installFontSubstitutions();
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
