/*
 * Checks pictureFootprint, which reads only a picture's header from a device, reports its size and
 * the bytes opening it will hold, and leaves the device where it started. Each row gives the cost
 * per pixel in quarters of a byte, so a rate of five bytes or of one and a quarter stays an
 * integer.
 */
#include "picture/picturefootprint.h"
#include "tests/picture/picturefixtures.h"

#include <QBuffer>
#include <QIODevice>
#include <QSize>
#include <QTest>

namespace {

QImage withAlpha(int width, int height)
{
    // One translucent pixel makes the PNG keep an alpha channel, which forces the flattening copy.
    QImage image = fixtures::quadrants(width, height).convertToFormat(QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 40));
    return image;
}

} // namespace

class TestPictureFootprint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Bytes per pixel while opening: the decoded picture, plus a second
    // buffer where it must be flattened into the program's layout.
    void toldFromTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qint64>("quartersPerPixel");

        const QImage opaque = fixtures::quadrants(300, 200);
        // 300 × 200 × 16 / 4 gives 240000 bytes, four per pixel decoded in place. The alpha row's
        // 32 quarters give 480000, for two buffers.
        QTest::newRow("opaque PNG decodes in place")
            << fixtures::encode(opaque, "PNG") << QSize(300, 200) << qint64(16);
        QTest::newRow("PNG with alpha is flattened")
            << fixtures::encode(withAlpha(300, 200), "PNG") << QSize(300, 200) << qint64(32);
        QTest::newRow("JPEG, room for a grey first form")
            << fixtures::encode(opaque, "JPEG") << QSize(300, 200) << qint64(20);
        QTest::newRow("bitmap") << fixtures::encode(opaque, "BMP") << QSize(300, 200) << qint64(32);
        // Text is not recognised, so the result is an invalid QSize and no bytes.
        QTest::newRow("not a picture") << QByteArray("just text") << QSize() << qint64(0);
        // Over the pixel limit a picture is refused unread: nothing to hold,
        // however large the claim.
        const auto claim = [](int width, int height) {
            return fixtures::bitmapHeader(width, height, 32, 0, {}, 0);
        };
        QTest::newRow("bitmap at the pixel limit")
            << claim(12000, 10000) << QSize(12000, 10000) << qint64(32);
        QTest::newRow("bitmap one row over the limit")
            << claim(12000, 10001) << QSize(12000, 10001) << qint64(0);
        // (2^31 − 1)^2 is about 2^62 pixels, which still fits in a qint64, so the expected value
        // of 0 is computed below without overflow.
        QTest::newRow("bitmap claiming 2^62 pixels")
            << claim(0x7fffffff, 0x7fffffff) << QSize(0x7fffffff, 0x7fffffff) << qint64(0);
    }

    void toldFromTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(qint64, quartersPerPixel);
        QVERIFY(!bytes.isEmpty());
        QBuffer device(&bytes);
        QVERIFY(device.open(QIODevice::ReadOnly));

        const PictureFootprint footprint = pictureFootprint(device);

        QCOMPARE(footprint.size, size);
        // qMax turns an invalid size's height of −1 into 0. The width is widened to qint64 first,
        // so 12000 × 10000 × 32 cannot overflow int.
        QCOMPARE(footprint.bytes,
                 qint64(size.width()) * qMax(0, size.height()) * quartersPerPixel / 4);
        // The device must be rewound, so that decoding afterwards starts from the first byte.
        QCOMPARE(device.pos(), qint64(0));
    }
};

QTEST_MAIN(TestPictureFootprint)
#include "tst_picturefootprint.moc"
