#include "compose/composegeometry.h"

#include <QtTest>

namespace {

// Four flat quarters, so a cut shows where it came from.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 220),
                             qRgb(240, 220, 50)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, colours[(y >= height / 2) * 2 + (x >= width / 2)]);
    return image;
}

} // namespace

class TestComposeGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsCropGeometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QString>("complaint"); // part of the message; empty when valid
        QTest::newRow("full form") << "400x300+120+80" << QRect(120, 80, 400, 300) << "";
        QTest::newRow("capital X, spaces around") << " 10X20+0+0 " << QRect(0, 0, 10, 20) << "";
        QTest::newRow("negative offset") << "400x400-10+0" << QRect() << "负数";
        QTest::newRow("negative width") << "-400x400+0+0" << QRect() << "负数";
        QTest::newRow("zero width") << "0x400+0+0" << QRect() << "大于 0";
        QTest::newRow("zero height") << "400x0+5+5" << QRect() << "大于 0";
        QTest::newRow("no offsets") << "400x400" << QRect() << "宽x高+左+上";
        QTest::newRow("one offset") << "400x400+5" << QRect() << "宽x高+左+上";
        QTest::newRow("letters") << "axb+1+1" << QRect() << "宽x高+左+上";
        QTest::newRow("fractions") << "40.5x40+1+1" << QRect() << "宽x高+左+上";
        QTest::newRow("empty") << "" << QRect() << "宽x高+左+上";
        QTest::newRow("overflowing number") << "99999999999x4+0+0" << QRect() << "宽x高+左+上";
    }

    void readsCropGeometry()
    {
        QFETCH(QString, text);
        QFETCH(QRect, area);
        QFETCH(QString, complaint);

        const CropGeometry geometry = parseCropGeometry(text);

        QCOMPARE(geometry.ok(), complaint.isEmpty());
        QCOMPARE(geometry.area, area);
        QVERIFY2(geometry.error.contains(complaint), qPrintable(geometry.error));
        if (!geometry.ok())
            QVERIFY2(geometry.error.startsWith(QLatin1String("--crop")),
                     qPrintable(geometry.error));
    }

    void readsResizeGeometry_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QString>("complaint");
        QTest::newRow("square") << "400x400" << QSize(400, 400) << "";
        QTest::newRow("wide") << "640X480" << QSize(640, 480) << "";
        QTest::newRow("zero") << "0x400" << QSize() << "大于 0";
        QTest::newRow("negative") << "-400x400" << QSize() << "负数";
        QTest::newRow("one side only") << "400" << QSize() << "宽x高";
        QTest::newRow("with offsets") << "400x400+1+1" << QSize() << "宽x高";
    }

    void readsResizeGeometry()
    {
        QFETCH(QString, text);
        QFETCH(QSize, box);
        QFETCH(QString, complaint);

        const ResizeGeometry geometry = parseResizeGeometry(text);

        QCOMPARE(geometry.ok(), complaint.isEmpty());
        QCOMPARE(geometry.box, box);
        QVERIFY2(geometry.error.contains(complaint), qPrintable(geometry.error));
    }

    // The crop comes first, then the fit; the colour tells which quarter.
    void cropsThenResizes_data()
    {
        QTest::addColumn<QRect>("crop"); // invalid: no crop
        QTest::addColumn<QSize>("box");  // invalid: no resize
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRgb>("colour"); // of the result's centre
        QTest::addColumn<QString>("complaint");
        const QRgb red = qRgb(200, 30, 30), blue = qRgb(20, 40, 220), yellow = qRgb(240, 220, 50);
        QTest::newRow("neither") << QRect() << QSize() << QSize(400, 300) << yellow << "";
        QTest::newRow("wide cut fitted into 400x400")
            << QRect(10, 10, 150, 120) << QSize(400, 400) << QSize(400, 320) << red << "";
        QTest::newRow("square cut into 400x400 gives 400x400")
            << QRect(10, 170, 100, 100) << QSize(400, 400) << QSize(400, 400) << blue << "";
        QTest::newRow("resize alone keeps the shape")
            << QRect() << QSize(200, 200) << QSize(200, 150) << yellow << "";
        QTest::newRow("crop alone")
            << QRect(220, 160, 50, 40) << QSize() << QSize(50, 40) << yellow << "";
        QTest::newRow("whole picture crop")
            << QRect(0, 0, 400, 300) << QSize() << QSize(400, 300) << yellow << "";
        QTest::newRow("one pixel past the right")
            << QRect(351, 0, 50, 50) << QSize() << QSize(0, 0) << QRgb(0) << "超出了图片（400×300";
        QTest::newRow("wholly outside")
            << QRect(1000, 1000, 5, 5) << QSize(10, 10) << QSize() << QRgb(0) << "超出";
        QTest::newRow("result too large")
            << QRect(0, 0, 2, 1) << QSize(1000000, 1000000) << QSize() << QRgb(0) << "图片太大";
    }

    void cropsThenResizes()
    {
        QFETCH(QRect, crop);
        QFETCH(QSize, box);
        QFETCH(QSize, size);
        QFETCH(QRgb, colour);
        QFETCH(QString, complaint);
        const QImage picture = quarters(400, 300);

        const ReshapedPicture result = cropThenResize(picture, crop, box);

        QVERIFY2(result.error.contains(complaint), qPrintable(result.error));
        QCOMPARE(result.ok(), complaint.isEmpty());
        QCOMPARE(result.image.isNull(), !result.ok());
        if (result.ok()) {
            QCOMPARE(result.image.size(), size);
            QCOMPARE(result.image.format(), QImage::Format_RGB32);
            QCOMPARE(result.image.pixel(size.width() / 2, size.height() / 2), colour);
        }
    }
};

QTEST_APPLESS_MAIN(TestComposeGeometry)
#include "tst_composegeometry.moc"
