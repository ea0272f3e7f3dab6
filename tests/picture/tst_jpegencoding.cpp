/*
 * Checks encodeJpeg, which turns a QImage and JpegSettings into an EncodedJpeg holding the bytes,
 * the quality it settled on and an error text. With no byte limit, its output must equal
 * QImageWriter's JPEG at the same quality, byte for byte. With maxBytes set, it must return the
 * best quality whose file stays within the limit, or else empty bytes and a message. Segments
 * handed in through settings must come right after the encoder's own JFIF segment, unchanged and
 * in the order given.
 */
#include <QBuffer>
#include <QIODevice>
#include <QTest>

#include <QColorSpace>
#include <QImageWriter>

#include "picture/jpegencoding.h"
#include "picture/jpegsegments.h"
#include "tests/support/jpegfixtures.h"

// A JPEG at the quality asked, or at the highest quality whose whole file,
// carried segments included, fits the size asked.

using namespace jpegfixtures;

class TestJpegEncoding : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A picture of 32-bit pixels is encoded from its own memory: the file is
    // the one Qt's writer makes of it, byte for byte (resolution, colour
    // profile, alpha ignored as Qt ignores it).
    void writesWhatQtsWriterWrites_data()
    {
        QTest::addColumn<QImage>("picture");
        QTest::addColumn<int>("quality");
        const QImage photo = photoLike(333, 251);
        QTest::newRow("photo") << photo << 95;
        QTest::newRow("low quality") << photo << 12;
        QImage odd = photoLike(17, 9);
        QTest::newRow("odd size") << odd << 95;
        QTest::newRow("one pixel") << photoLike(1, 1) << 95;
        QImage inches = photo.copy();
        inches.setDotsPerMeterX(11811); // 300 dpi
        inches.setDotsPerMeterY(2835);  // 72 dpi
        QTest::newRow("resolution in inches") << inches << 95;
        QImage centimetres = photo.copy();
        // 4000 per metre is a whole 40 per centimetre but 101.6 per inch, so only the centimetre
        // unit holds it exactly.
        centimetres.setDotsPerMeterX(4000);
        centimetres.setDotsPerMeterY(4000);
        QTest::newRow("resolution in centimetres") << centimetres << 95;
        QImage profiled = photo.copy();
        profiled.setColorSpace(QColorSpace(QColorSpace::DisplayP3));
        QTest::newRow("colour profile") << profiled << 95;
        // Converting the opaque photo gives alpha 0xFF everywhere. Masking every third row with
        // 0x40FFFFFF keeps the colour bytes and leaves alpha 0xFF & 0x40 = 0x40.
        QImage translucent = photo.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < translucent.height(); y += 3)
            for (int x = 0; x < translucent.width(); ++x)
                translucent.setPixel(x, y, translucent.pixel(x, y) & 0x40FFFFFF);
        QTest::newRow("alpha") << translucent << 95;
        QTest::newRow("premultiplied alpha")
            << translucent.convertToFormat(QImage::Format_ARGB32_Premultiplied) << 95;
    }

    void writesWhatQtsWriterWrites()
    {
        QFETCH(QImage, picture);
        QFETCH(int, quality);
        QByteArray qts;
        QBuffer buffer(&qts);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        QVERIFY(writer.write(picture));
        // Only the quality is set and maxBytes is left alone, so the encoder must take this
        // quality as given and report it back unchanged.
        JpegSettings settings;
        settings.quality = quality;

        const EncodedJpeg ours = encodeJpeg(picture, settings);

        QCOMPARE(ours.quality, quality);
        // Comparing sizes first gives a readable failure before the byte-for-byte check.
        QCOMPARE(ours.bytes.size(), qts.size());
        QVERIFY(ours.bytes == qts);
    }

    void findsTheHighestQualityThatFits_data()
    {
        QTest::addColumn<double>("share"); // of the file's size at the quality asked
        QTest::addColumn<int>("segmentBytes");
        QTest::newRow("nearly all") << 0.95 << 0;
        QTest::newRow("half") << 0.5 << 0;
        QTest::newRow("a fifth") << 0.2 << 0;
        QTest::newRow("half, with a large comment counted") << 0.5 << 20000;
    }

    void findsTheHighestQualityThatFits()
    {
        QFETCH(double, share);
        QFETCH(int, segmentBytes);
        const QImage picture = photoLike(400, 300);
        JpegSettings settings;
        settings.quality = 90;
        if (segmentBytes)
            settings.segments = {{jpegCommentMarker, QByteArray(segmentBytes, 'c')}};
        // The file's size at quality 90 with no limit sets the scale. For example, at share 0.5 a
        // 40000-byte file makes maxBytes 20000.
        const qint64 full = encodeJpeg(picture, settings).bytes.size();
        settings.maxBytes = qint64(double(full) * share);

        const EncodedJpeg fitted = encodeJpeg(picture, settings);

        QVERIFY(!fitted.bytes.isEmpty());
        QVERIFY(fitted.bytes.size() <= settings.maxBytes);
        // The fitted quality must lie between the lowest quality searched and the quality asked,
        // since the asked one was measured too large.
        QVERIFY(fitted.quality >= JpegSettings::lowestSearchedQuality);
        QVERIFY(fitted.quality < settings.quality);
        // One step above the fitted quality, with the limit cleared, must exceed the limit. That
        // is what makes the fitted quality the highest that fits rather than merely one that fits.
        JpegSettings above = settings;
        above.maxBytes = 0;
        above.quality = fitted.quality + 1;
        QVERIFY(encodeJpeg(picture, above).bytes.size() > settings.maxBytes);
        // The 20000-byte comment counts toward maxBytes, and it must still come out whole as the
        // last segment jpegSegments lists.
        if (segmentBytes)
            QCOMPARE(jpegSegments(fitted.bytes).back().body.size(), segmentBytes);
    }

    void saysWhyNothingFits()
    {
        JpegSettings settings;
        settings.maxBytes = 1024;

        // At the default quality, a 400 × 300 photo-like picture cannot fit in 1024 bytes even at
        // the lowest quality searched, so no bytes come back. The error must give both the quality
        // and the byte limit.
        const EncodedJpeg encoded = encodeJpeg(photoLike(400, 300), settings);

        QVERIFY(encoded.bytes.isEmpty());
        QVERIFY2(encoded.error.contains(QStringLiteral("质量降到 10")), qPrintable(encoded.error));
        QVERIFY2(encoded.error.contains(QStringLiteral("1024 字节")), qPrintable(encoded.error));
    }

    void carriedSegmentsFollowTheJfifSegment()
    {
        JpegSettings settings;
        settings.segments = {{jpegApp1Marker, QByteArray("Exif\0\0MM", 8)},
                             {jpegCommentMarker, QByteArray("a comment")}};
        settings.writeImageTexts = false;
        QImage picture = photoLike(64, 48);
        picture.setText(QStringLiteral("Description"), QStringLiteral("from a PNG"));

        const QByteArray bytes = encodeJpeg(picture, settings).bytes;

        const std::vector<JpegSegment> segments = jpegSegments(bytes);
        QCOMPARE(segments.size(), size_t(3)); // no comment from the picture's own text
        // The encoder's own APP0 segment comes first, and each given segment must then equal the
        // one handed in.
        QCOMPARE(segments[0].marker, jpegApp0Marker);
        QCOMPARE(segments[1], settings.segments[0]);
        QCOMPARE(segments[2], settings.segments[1]);
    }
};

QTEST_MAIN(TestJpegEncoding)
#include "tst_jpegencoding.moc"
