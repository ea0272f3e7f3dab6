#include "app/canvas.h"
#include "app/mainwindow.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"

#include <QApplication>
#include <QtTest>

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
