/*
 * Builds JPEGs in memory with known metadata, composes each with composeFile and reads the written
 * file back to check what it kept. cameraPhoto makes the input. compose writes it to a temporary
 * folder, parses a caption plus the row's options and returns the outcome with the output bytes.
 * metadataOf and qualityOf then inspect those bytes by walking their segments. Rows cover keeping
 * the photo, encoding it whole, --strip and --strip-gps, and --quality with --max-bytes. A second
 * run with keepsJpegPhotos off is the reference a photo that cannot be kept must match byte for
 * byte.
 */
#include <QFile>
#include <QIODevice>
#include <QTest>

#include "caption/fontfaces.h"
#include "compose/composejob.h"
#include "compose/composeoptions.h"
#include "compose/composeplan.h"
#include "picture/exifedit.h"
#include "picture/jpegsegments.h"
#include "picture/xmpedit.h"
#include "tests/support/jpegfixtures.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

// A JPEG written by compose from a JPEG: the photo kept where only the
// caption changes it, encoded whole (as before) wherever it cannot be kept,
// and in both cases the metadata --strip and --strip-gps leave, at the
// quality or the size --quality and --max-bytes ask.

using namespace jpegfixtures;

namespace {

// Fifteen bytes: the two-byte JPEG start and end markers around eleven bytes of text, so the EXIF
// block carries a thumbnail that exifHasThumbnail reports.
const QByteArray thumbnail = QByteArray("\xFF\xD8"
                                        "a thumbnail"
                                        "\xFF\xD9",
                                        15);

QByteArray xmpWithGps()
{
    // The identifier is given an explicit length of 29 so its terminating NUL stays in the bytes;
    // the GPSLatitude attribute is what metadataOf's search for GPS in XMP finds.
    return QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
           "<x:xmpmeta><rdf:RDF><rdf:Description tiff:Orientation=\"6\" "
           "exif:GPSLatitude=\"48,51.0N\"/></rdf:RDF></x:xmpmeta>";
}

// A photo of 320 by 240 pixels with its EXIF (GPS, a thumbnail), XMP, a
// colour profile and a comment, as a camera and a photo editor leave them.
QByteArray cameraPhoto(const QStringList &options = {"-sample", "2x2", "-optimize"},
                       int orientation = 1)
{
    // The bare picture at quality 92; the segments below are then spliced in, in the order listed.
    const QByteArray jpeg = cjpeg(photoLike(320, 240), options, 92);
    QImage profiled(1, 1, QImage::Format_RGB32);
    profiled.setColorSpace(QColorSpace::AdobeRgb);
    // A 1 by 1 image exists only to carry the colour space, so its ICC profile bytes can be taken.
    const QByteArray icc = profiled.colorSpace().iccProfile();
    return withJpegSegments(jpeg,
                            {{jpegApp1Marker, exifBlock({orientation, true, thumbnail, true})},
                             {jpegApp1Marker, xmpWithGps()},
                             {jpegApp2Marker, QByteArray("ICC_PROFILE\0\1\1", 14) + icc},
                             {jpegCommentMarker, QByteArray("taken on a walk")}});
}

struct Written
{
    ComposeOutcome outcome;
    QByteArray bytes;
};

// Writes input into a fresh temporary folder and runs the real option parser on a caption plus the
// row's options. It then composes the file into out.jpg. A failed write returns an empty Written
// with a default outcome, and bytes stay empty when nothing was written. The folder is removed on
// return, so only the bytes read here survive.
Written compose(const QByteArray &input, QStringList options, bool keepPhotos = true)
{
    QTemporaryDir folder;
    const QString in = folder.filePath("in.jpg"), out = folder.filePath("out.jpg");
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        return {};
    file.close();
    // Prepending in reverse puts --text and its spaced value first; the row's options follow, and
    // -o with the input come last.
    options.prepend(QStringLiteral("   Velkin  "));
    options.prepend(QStringLiteral("--text"));
    options << "-o" << out << in;
    ComposeRecipe recipe = parseComposeArguments(options).options.recipe;
    // Set after parsing so a caller can force whole encoding without giving an option.
    recipe.keepsJpegPhotos = keepPhotos;
    Written written;
    written.outcome = composeFile(recipe, {in, out, SaveFormat::Jpeg, {}});
    QFile result(out);
    if (result.open(QIODevice::ReadOnly))
        written.bytes = result.readAll();
    return written;
}

struct Metadata
{
    bool exif = false, gps = false, thumbnail = false, xmp = false, icc = false, comment = false;
    int orientation = 0;
};

Metadata metadataOf(const QByteArray &jpeg)
{
    Metadata found;
    // GPS may show in EXIF or in XMP, so it is OR-ed across segments; thumbnail and orientation
    // take the values of the last EXIF block found.
    for (const JpegSegment &segment : jpegSegments(jpeg)) {
        if (isExifBlock(segment.body)) {
            found.exif = true;
            found.gps = found.gps || exifHasGps(segment.body);
            found.thumbnail = exifHasThumbnail(segment.body);
            found.orientation = exifOrientation(segment.body);
        }
        if (isXmpPacket(segment.body)) {
            found.xmp = true;
            found.gps = found.gps || segment.body.contains("GPS");
        }
        found.icc = found.icc || segment.body.startsWith("ICC_PROFILE");
        found.comment = found.comment || segment.marker == jpegCommentMarker;
    }
    return found;
}

// Returns the first quantisation table's first entry, or -1 when there is no DQT segment; body + 1
// skips the byte that holds the table's precision and number.
int qualityOf(const QByteArray &jpeg)
{
    // The first table's first value falls as the quality rises; libjpeg's
    // scaling of the standard table gives it exactly.
    for (const JpegSegmentPlace &place : jpegSegmentPlaces(jpeg))
        if (place.marker == 0xDB)
            return quint8(jpeg[place.body + 1]);
    return -1;
}

} // namespace

class TestComposeJpeg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void aCaptionAloneKeepsThePhotoAndItsMetadata()
    {
        const QByteArray input = cameraPhoto();

        // With nothing but the caption the photo should be kept: the same segment list and the
        // same tables as the input.
        const Written written = compose(input, {});

        QVERIFY2(written.outcome.written, qPrintable(written.outcome.error));
        QVERIFY(written.outcome.photoKept);
        QVERIFY(written.outcome.note.contains(QStringLiteral("保留原图")));
        QCOMPARE(jpegSegments(written.bytes), jpegSegments(input));
        QCOMPARE(qualityOf(written.bytes), qualityOf(input));
    }

    // --strip and --strip-gps whichever way the picture is written; the
    // colour profile always stays. A picture encoded whole is upright, so
    // its EXIF says so and loses the thumbnail of the old picture.
    void metadataAsAsked_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<bool>("exif");
        QTest::addColumn<bool>("gps");
        QTest::addColumn<bool>("thumbnail");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<bool>("comment");
        // The input is tagged orientation 6: kept rows keep that tag, rows encoded whole say 1,
        // and stripped rows have no EXIF, so orientation reads 0.
        QTest::newRow("kept") << QStringList{} << true << true << true << true << 6 << true;
        QTest::newRow("kept, no GPS")
            << QStringList{"--strip-gps"} << true << true << false << true << 6 << true;
        QTest::newRow("kept, stripped")
            << QStringList{"--strip"} << true << false << false << false << 0 << false;
        QTest::newRow("encoded whole")
            << QStringList{"--gray"} << false << true << true << false << 1 << true;
        QTest::newRow("encoded whole, no GPS") << QStringList{"--resize", "50%", "--strip-gps"}
                                               << false << true << false << false << 1 << true;
        QTest::newRow("encoded whole, stripped") << QStringList{"--crop", "100x100+0+0", "--strip"}
                                                 << false << false << false << false << 0 << false;
    }

    void metadataAsAsked()
    {
        QFETCH(QStringList, options);
        QFETCH(bool, kept);
        QFETCH(bool, exif);
        QFETCH(bool, gps);
        QFETCH(bool, thumbnail);
        QFETCH(int, orientation);
        QFETCH(bool, comment);
        // Orientation 6 marks the 320 by 240 photo as turned a quarter, which the side check at
        // the end relies on.
        const QByteArray input = cameraPhoto({"-sample", "2x2", "-optimize"}, 6);

        const Written written = compose(input, options);

        QVERIFY2(written.outcome.written, qPrintable(written.outcome.error));
        QCOMPARE(written.outcome.photoKept, kept);
        const Metadata found = metadataOf(written.bytes);
        QCOMPARE(found.exif, exif);
        QCOMPARE(found.gps, gps);
        QCOMPARE(found.thumbnail, thumbnail);
        QCOMPARE(found.orientation, orientation);
        QCOMPARE(found.comment, comment);
        QVERIFY(found.icc);
        // XMP goes with EXIF: present in every row except the stripped ones.
        QCOMPARE(found.xmp, exif);
        // Encoded whole, the picture is stored upright: the quarter turn swaps its sides.
        QByteArray copy = written.bytes;
        QBuffer buffer(&copy);
        QImageReader reader(&buffer, "jpeg");
        // A 100 by 100 crop is square, so comparing its sides tells nothing and is skipped.
        if (!options.contains("--crop"))
            QCOMPARE(reader.size().width() > reader.size().height(), kept);
    }

    void whereThePhotoCannotBeKeptTheOutputIsTheWholeEncodesOwn_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QStringList>("options");
        const QImage picture = photoLike(320, 240);
        // Each row is an input or a request that the kept path refuses: arithmetic coding, CMYK, a
        // cut-short or zero-filled file, a colour caption on a grey photo, a caption too large, or
        // a kept file over --max-bytes.
        QTest::newRow("arithmetic coding") << cjpeg(picture, {"-arithmetic"}) << QStringList{};
        QTest::newRow("CMYK") << cmykJpeg(picture) << QStringList{};
        QTest::newRow("cut short") << cameraPhoto().left(20000) << QStringList{};
        QByteArray damaged = cameraPhoto();
        // Forty zero bytes overwrite the middle of the file.
        damaged.replace(damaged.size() / 2, 40, QByteArray(40, '\0'));
        QTest::newRow("damaged inside") << damaged << QStringList{};
        QTest::newRow("colour caption on a grey photo")
            << cjpeg(picture, {"-grayscale"}) << QStringList{"--color", "red"};
        QTest::newRow("caption over half the picture")
            << cameraPhoto() << QStringList{"--size", "90"};
        QTest::newRow("kept file larger than --max-bytes")
            << cameraPhoto() << QStringList{"--max-bytes", "20K"};
    }

    void whereThePhotoCannotBeKeptTheOutputIsTheWholeEncodesOwn()
    {
        QFETCH(QByteArray, input);
        QFETCH(QStringList, options);
        QVERIFY(!input.isEmpty());

        const Written written = compose(input, options);
        // The same input with keeping turned off is the reference: bytes and warnings must match
        // exactly.
        const Written whole = compose(input, options, false);

        QVERIFY2(written.outcome.written, qPrintable(written.outcome.error));
        QVERIFY(!written.outcome.photoKept);
        QVERIFY2(written.outcome.note.startsWith(QStringLiteral("整张重新编码")),
                 qPrintable(written.outcome.note));
        QCOMPARE(written.bytes, whole.bytes);
        QCOMPARE(written.outcome.warnings, whole.outcome.warnings);
        if (QByteArray(QTest::currentDataTag()).startsWith("damaged"))
            QVERIFY(!written.outcome.warnings.isEmpty()); // told, as the whole decode tells
    }

    void qualityAndSize_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>(
            "quality"); // the file's, as Qt writes it; 0: fails; -1: any that fits
        QTest::addColumn<qint64>("largest");
        QTest::newRow("default quality") << QStringList{"--gray"} << 95 << qint64(0);
        QTest::newRow("asked quality")
            << QStringList{"--gray", "--quality", "40"} << 40 << qint64(0);
        QTest::newRow("the highest quality that fits")
            << QStringList{"--gray", "--max-bytes", "12K"} << -1 << qint64(12 * 1024);
        QTest::newRow("nothing fits")
            << QStringList{"--gray", "--max-bytes", "1K"} << 0 << qint64(1024);
    }

    void qualityAndSize()
    {
        QFETCH(QStringList, options);
        QFETCH(int, quality);
        QFETCH(qint64, largest);
        // A fresh input without metadata; every row gives --gray, which forces whole encoding, so
        // the quality options apply.
        const QByteArray input = cjpeg(photoLike(320, 240), {"-sample", "2x2"}, 92);

        const Written written = compose(input, options);

        if (quality == 0) {
            QVERIFY(!written.outcome.written);
            QVERIFY(written.bytes.isEmpty());
            QVERIFY2(written.outcome.error.contains(QStringLiteral("质量降到 10")),
                     qPrintable(written.outcome.error));
            return;
        }
        QVERIFY2(written.outcome.written, qPrintable(written.outcome.error));
        // With --max-bytes only the size bound is checked, not the table value.
        if (largest > 0) {
            QVERIFY(written.bytes.size() <= largest);
            QVERIFY(written.bytes.size() > largest / 2); // not far below: a high quality was found
            return;
        }
        // A tiny image written by QImageWriter at the expected quality yields the table value that
        // quality gives, so no table arithmetic is needed here.
        QByteArray reference;
        QBuffer buffer(&reference);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "jpeg");
        writer.setQuality(quality);
        QVERIFY(writer.write(QImage(8, 8, QImage::Format_RGB32)));
        QCOMPARE(qualityOf(written.bytes), qualityOf(reference));
    }
};

QTEST_MAIN(TestComposeJpeg)
#include "tst_composejpeg.moc"
