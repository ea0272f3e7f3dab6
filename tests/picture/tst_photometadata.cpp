/*
 * Checks the EXIF and XMP editing used when a photo's metadata goes into a saved JPEG. exifBlock
 * builds blocks from an orientation, a GPS flag, a thumbnail and a byte order. exifOrientation,
 * exifHasGps and exifHasThumbnail then read back what editedExif left. Cut or self-pointing blocks
 * must come back unchanged or shorter, without reads outside them. XMP packets must keep their
 * length when edited. segmentsForKeptPhoto and segmentsForReencodedPhoto decide which source
 * segments each kind of output file carries.
 */
#include <QTest>
#include <QtEndian>

#include "picture/exifedit.h"
#include "picture/jpegsegments.h"
#include "picture/photometadata.h"
#include "picture/xmpedit.h"
#include "tests/support/jpegfixtures.h"

// What a photo's EXIF and XMP become: the orientation set upright, the GPS
// position and the thumbnail taken out, everything else left byte for byte,
// and nothing read outside a damaged block.

using namespace jpegfixtures;

namespace {

// Starts with the JPEG start-of-image marker and ends with the end marker, so a check can look for
// the thumbnail whole inside a block.
const QByteArray thumbnail = QByteArray("\xFF\xD8thumbnail picture\xFF\xD9", 21);
// The latitude's first degrees and divisor as the block builder writes them.
QByteArray latitude(bool littleEndian)
{
    // The same two 32-bit numbers in either byte order, so the search matches what a block of that
    // order holds.
    return littleEndian ? QByteArray("\x2F\0\0\0\x01\0\0\0", 8)
                        : QByteArray("\0\0\0\x2F\0\0\0\x01", 8);
}

QByteArray xmpPacket(const QByteArray &attributes, const QByteArray &elements = {})
{
    // Each packet starts with the XMP namespace string and its NUL, as XMP in a JPEG APP1 segment
    // does. It always carries tiff:Orientation="6" for the edits to change. Attributes go on the
    // single rdf:Description and elements go inside it.
    return QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
           "<x:xmpmeta><rdf:RDF><rdf:Description tiff:Orientation=\"6\" " + attributes + ">" +
           elements + "</rdf:Description></rdf:RDF></x:xmpmeta>";
}

} // namespace

// Lets MetadataKept values travel through QTest data columns and QFETCH.
Q_DECLARE_METATYPE(MetadataKept)

class TestPhotoMetadata : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsWhatTheBlockHolds_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::newRow("Intel order") << true;
        QTest::newRow("Motorola order") << false;
    }

    void readsWhatTheBlockHolds()
    {
        QFETCH(bool, littleEndian);
        // Orientation 6 with GPS and a thumbnail, set against a block with none of them, both in
        // the row's byte order.
        const QByteArray full = exifBlock({6, true, thumbnail, littleEndian});
        const QByteArray bare = exifBlock({0, false, {}, littleEndian});

        QCOMPARE(exifOrientation(full), 6);
        QVERIFY(exifHasGps(full));
        QVERIFY(exifHasThumbnail(full));
        // A block without an orientation tag reads as 0. The segment test below also uses 0 to
        // mean that no EXIF block was carried.
        QCOMPARE(exifOrientation(bare), 0);
        QVERIFY(!exifHasGps(bare));
        QVERIFY(!exifHasThumbnail(bare));
    }

    void editsOnlyWhatIsAsked_data()
    {
        QTest::addColumn<bool>("littleEndian");
        QTest::addColumn<bool>("upright");
        QTest::addColumn<bool>("dropThumbnail");
        QTest::addColumn<bool>("dropGps");
        // changes runs from 1 to 7, so its three bits give every combination with at least one
        // edit asked. For example, 5 means upright and no GPS.
        for (const bool little : {true, false})
            for (int changes = 1; changes < 8; ++changes)
                QTest::addRow("%s%s%s%s", little ? "Intel" : "Motorola",
                              changes & 1 ? ", upright" : "", changes & 2 ? ", no thumbnail" : "",
                              changes & 4 ? ", no GPS" : "")
                    << little << bool(changes & 1) << bool(changes & 2) << bool(changes & 4);
    }

    void editsOnlyWhatIsAsked()
    {
        QFETCH(bool, littleEndian);
        QFETCH(bool, upright);
        QFETCH(bool, dropThumbnail);
        QFETCH(bool, dropGps);
        const QByteArray block = exifBlock({6, true, thumbnail, littleEndian});

        const QByteArray edited = editedExif(block, {upright, dropThumbnail, dropGps});

        QCOMPARE(exifOrientation(edited), upright ? 1 : 6);
        QCOMPARE(exifHasThumbnail(edited), !dropThumbnail);
        QCOMPARE(exifHasGps(edited), !dropGps);
        QVERIFY(edited.contains("MorvaneCam")); // the camera's own tag is still read right
        QCOMPARE(edited.contains(thumbnail), !dropThumbnail);
        if (dropThumbnail) // it ended the block, so the block is that much shorter
            QVERIFY(edited.size() <= block.size() - thumbnail.size());
        else
            QCOMPARE(edited.size(), block.size());
        // The latitude is first confirmed present, so its absence after the edit shows that GPS
        // data was really removed.
        QVERIFY(block.contains(latitude(littleEndian)));
        QCOMPARE(edited.contains(latitude(littleEndian)), !dropGps);
    }

    // Every cut of a block and blocks pointing outside themselves or back
    // at themselves: nothing read outside them, and no crash under the
    // sanitizers.
    void damagedBlocksAreLeftAlone()
    {
        const QByteArray block = exifBlock({6, true, thumbnail, true});
        for (int size = 0; size <= block.size(); ++size) {
            // Every prefix length is tried, from 0 bytes to the whole block. Reading must stay
            // inside the cut, and an edit may shorten the block but never lengthen it.
            const QByteArray cut = block.left(size);
            exifOrientation(cut);
            QVERIFY(editedExif(cut, {true, true, true}).size() <= cut.size());
        }
        QByteArray outside = block;
        // The 6 skips the Exif signature. At byte 4 of the TIFF header lies the offset of the
        // first directory, here pointed far past the block, so the edit must return the block
        // untouched.
        qToLittleEndian<quint32>(0x7FFFFFF0, outside.data() + 6 + 4); // first directory
        QCOMPARE(editedExif(outside, {true, true, true}), outside);
        QByteArray loop = exifBlock({6, false, thumbnail, true});
        // The sum counts the signature, the 8-byte TIFF header, the 2-byte entry count and the two
        // 12-byte entries of this GPS-less block: 6 + 8 + 2 + 24 = 40.
        const int next = 6 + 8 + 2 + 12 * 2; // the first directory's next-directory offset
        // Pointing the next directory back at offset 8, the first directory itself, makes a cycle.
        // The edit must still end and still set orientation 1.
        qToLittleEndian<quint32>(8, loop.data() + next);
        QCOMPARE(exifOrientation(editedExif(loop, {true, true, true})), 1);
        QByteArray huge = block;
        // 65535 entries of 12 bytes each would run far past the block, so the block must be left
        // unchanged.
        qToLittleEndian<quint16>(0xFFFF, huge.data() + 6 + 8); // entries in the first directory
        QCOMPARE(editedExif(huge, {true, true, true}), huge);
    }

    // The GPS properties and the orientation are found under the prefixes
    // the packet binds to their namespaces, not only the usual ones; a
    // property of another namespace that looks alike stays.
    void xmpIsEditedInPlace_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<QByteArray>("elements");
        QTest::addColumn<QByteArray>("upright"); // what the orientation reads after
        QTest::newRow("usual prefixes")
            << QByteArray("exif:GPSLatitude=\"48,51.0N\" dc:format=\"image/jpeg\"")
            << QByteArray("<exif:GPSLongitude><rdf:Seq><rdf:li>2,21.0E</rdf:li></rdf:Seq>"
                          "</exif:GPSLongitude><exif:GPSVersionID/>")
            << QByteArray("tiff:Orientation=\"1\"");
        QTest::newRow("prefixes of the writer's own")
            << QByteArray("xmlns:e = 'http://ns.adobe.com/exif/1.0/' "
                          "xmlns:t=\"http://ns.adobe.com/tiff/1.0/\" t:Orientation=\"8\" "
                          "e:GPSLatitude=\"48,51.0N\" dc:format=\"image/jpeg\"")
            << QByteArray("<e:GPSLongitude>2,21.0E</e:GPSLongitude>")
            << QByteArray("t:Orientation=\"1\"");
    }

    void xmpIsEditedInPlace()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(QByteArray, elements);
        QFETCH(QByteArray, upright);
        // A made-up namespace whose property name contains GPS. It must survive, because removal
        // goes by namespace, not by spelling.
        const QByteArray lookAlike = "xmlns:my=\"http://example.com/my/\" my:GPSNote=\"kept\"";
        const QByteArray packet = xmpPacket(attributes + " " + lookAlike, elements);

        // Both edits start from the same packet, so each is checked on its own.
        const QByteArray turned = uprightXmp(packet);
        const QByteArray withoutGps = xmpWithoutGps(packet);

        QVERIFY(isXmpPacket(packet));
        QVERIFY(turned.contains(upright));
        // Neither the usual 6 nor the second row's own 8 may remain.
        QVERIFY(!turned.contains("Orientation=\"6\"") && !turned.contains("Orientation=\"8\""));
        // Orientation values are one character long, so turning the picture swaps one digit and
        // keeps the size.
        QCOMPARE(turned.size(), packet.size());
        // Every exif-namespace GPS property must go, whether attribute or element, empty or not.
        // Only my:GPSNote may still spell GPS.
        QCOMPARE(withoutGps.count("GPS"), 1); // the look-alike's
        QVERIFY(withoutGps.contains(lookAlike));
        QVERIFY(!withoutGps.contains("48,51.0N"));
        QVERIFY(!withoutGps.contains("2,21.0E"));
        QVERIFY(withoutGps.contains("dc:format=\"image/jpeg\""));
        QVERIFY(withoutGps.contains("</rdf:Description></rdf:RDF></x:xmpmeta>"));
        // Removing properties must also leave the packet's length unchanged, as the orientation
        // edit does.
        QCOMPARE(withoutGps.size(), packet.size());
    }

    void whatEachKindOfFileCarries_data()
    {
        QTest::addColumn<bool>("reencoded");
        QTest::addColumn<MetadataKept>("kept");
        QTest::addColumn<QList<int>>("markers"); // of the segments carried, in order
        QTest::addColumn<bool>("gps");
        QTest::addColumn<int>("orientation");
        // JFIF in APP0, EXIF and XMP in two APP1 segments, ICC in APP2, IPTC in APP13 and a COM
        // comment, in the same order as the source below.
        const QList<int> everything = {0xE0, 0xE1, 0xE1, 0xE2, 0xED, 0xFE};
        // A kept photo carries its segments as they are, with EXIF orientation still 6. A
        // re-encoded photo keeps only the two APP1 blocks and the comment, with orientation 1, and
        // colour-only keeps nothing. An orientation of 0 in a row means no EXIF block was carried.
        QTest::newRow("kept photo, all") << false << MetadataKept::All << everything << true << 6;
        QTest::newRow("kept photo, no GPS")
            << false << MetadataKept::AllButGps << everything << false << 6;
        QTest::newRow("kept photo, colour only")
            << false << MetadataKept::ColourOnly << QList<int>{0xE0, 0xE2} << false << 0;
        QTest::newRow("encoded again, all")
            << true << MetadataKept::All << QList<int>{0xE1, 0xE1, 0xFE} << true << 1;
        QTest::newRow("encoded again, no GPS")
            << true << MetadataKept::AllButGps << QList<int>{0xE1, 0xE1, 0xFE} << false << 1;
        QTest::newRow("encoded again, colour only")
            << true << MetadataKept::ColourOnly << QList<int>{} << false << 0;
    }

    void whatEachKindOfFileCarries()
    {
        QFETCH(bool, reencoded);
        QFETCH(MetadataKept, kept);
        QFETCH(QList<int>, markers);
        QFETCH(bool, gps);
        QFETCH(int, orientation);
        // The APP0, ICC and IPTC bodies are opaque fixtures. Only their markers and their equality
        // matter here.
        const std::vector<JpegSegment> source = {{0xE0, QByteArray("JFIF\0\1\2\0\0\1\0\1\0\0", 14)},
                                                 {0xE1, exifBlock({6, true, thumbnail, true})},
                                                 {0xE1, xmpPacket("exif:GPSLatitude=\"48,51.0N\"")},
                                                 {0xE2, QByteArray("ICC_PROFILE\0\1\1profile", 21)},
                                                 {0xED, QByteArray("Photoshop 3.0\0IPTC", 18)},
                                                 {0xFE, QByteArray("a comment")}};

        const std::vector<JpegSegment> carried = reencoded ? segmentsForReencodedPhoto(source, kept)
                                                           : segmentsForKeptPhoto(source, kept);

        QList<int> found;
        int exifOrientationFound = 0;
        bool gpsFound = false;
        for (const JpegSegment &segment : carried) {
            found << segment.marker;
            // Only a kept photo may keep the EXIF thumbnail; a re-encoded one must have lost it.
            if (isExifBlock(segment.body)) {
                exifOrientationFound = exifOrientation(segment.body);
                gpsFound = gpsFound || exifHasGps(segment.body);
                QCOMPARE(exifHasThumbnail(segment.body), !reencoded);
            }
            // GPS counts as found through the EXIF GPS tag, or through the letters GPS anywhere in
            // an XMP packet.
            gpsFound = gpsFound || (isXmpPacket(segment.body) && segment.body.contains("GPS"));
            // Comment, ICC and IPTC segments are never edited, so each one carried must equal a
            // source segment byte for byte.
            if (segment.marker == 0xFE || segment.marker == 0xE2 || segment.marker == 0xED)
                QVERIFY(std::find(source.begin(), source.end(), segment) != source.end());
        }
        QCOMPARE(found, markers);
        QCOMPARE(gpsFound, gps);
        QCOMPARE(exifOrientationFound, orientation);
    }
};

QTEST_MAIN(TestPhotoMetadata)
#include "tst_photometadata.moc"
