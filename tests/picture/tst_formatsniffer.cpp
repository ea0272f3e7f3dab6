/*
 * Checks sniffFormat, one row at a time, against the leading bytes of made-up files: whether it
 * reports the right PictureFormat and, for a foreign format, the right name. Rows come from
 * tgaHeader and icon, or from literal byte arrays. Several TGA rows begin with the same bytes as a
 * cursor, and some rows are zero-filled or nearly so. These show that a weak match on the first
 * few bytes is not taken as a real format. Unknown and recognised formats both carry an empty
 * name.
 */
#include <QTest>

#include "picture/formatsniffer.h"
#include "picturefixtures.h"

// A file named .jpg may hold anything; the user is told what it really is.
// Formats without a signature of their own must not be taken for one that
// happens to share its first bytes.

using namespace fixtures;

namespace {

// Builds an 18-byte header with the colour-map flag at byte 1, the image type at byte 2, width 12
// and height 6 at offsets 12 and 14, and the depth at byte 16. Byte 0 stays zero, so an
// uncompressed true-colour header starts 00 00 02 00, which is why the first row says it starts
// like a cursor.
QByteArray tgaHeader(quint8 colourMap, quint8 imageType, quint8 depth)
{
    QByteArray b(18, '\0');
    b[1] = char(colourMap);
    b[2] = char(imageType);
    if (colourMap) {
        // Only a colour-mapped header gets a palette: 2 entries at offset 5, each 24 bits wide at
        // offset 7.
        put16(b, 5, 2); // two palette entries
        b[7] = 24;
    }
    put16(b, 12, 12); // width
    put16(b, 14, 6);  // height
    b[16] = char(depth);
    // The 12 × 6 × 4 = 288 bytes of pixel data are enough for the widest depth used (32), so the
    // header is never the whole file.
    return b + QByteArray(12 * 6 * 4, '\x40');
}

// Encodes a real 16×16 ICO, then overwrites byte 2 so the same file reads as an icon (1) or a
// cursor (2), as the rows below use it.
QByteArray icon(quint8 type)
{
    QByteArray bytes = encode(quadrants(16, 16), "ico");
    bytes[2] = char(type);
    return bytes;
}

} // namespace

// Needed so that addColumn and QFETCH can carry PictureFormat values.
Q_DECLARE_METATYPE(PictureFormat)

class TestFormatSniffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namesWhatTheFileIs_data();
    void namesWhatTheFileIs();
};

void TestFormatSniffer::namesWhatTheFileIs_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QString>("name");

    const PictureFormat foreign = PictureFormat::Foreign;
    QTest::newRow("TGA, uncompressed: starts like a cursor")
        << tgaHeader(0, 2, 24) << foreign << "TGA";
    QTest::newRow("TGA, run-length coded") << tgaHeader(0, 10, 32) << foreign << "TGA";
    QTest::newRow("TGA, grey") << tgaHeader(0, 3, 8) << foreign << "TGA";
    QTest::newRow("TGA, colour-mapped") << tgaHeader(1, 1, 8) << foreign << "TGA";
    QTest::newRow("icon") << icon(1) << foreign << "ICO";
    QTest::newRow("cursor") << icon(2) << foreign << "CUR";
    QTest::newRow("TIFF") << QByteArray("II*\0\x08\0\0\0", 8) << foreign << "TIFF";
    // An all-zero head matches no signature, so it must come back Unknown with no name.
    QTest::newRow("zeros") << QByteArray(64, '\0') << PictureFormat::Unknown << "";
    // The first six bytes look like a cursor header, but the rest is filler with no valid image
    // behind it, so it must not be named CUR.
    QTest::newRow("cursor-like start, nothing listed")
        << QByteArray("\0\0\2\0\0\0", 6) + QByteArray(40, '\x7f') << PictureFormat::Unknown << "";
    // A format the program handles itself is reported as such, with no foreign name.
    QTest::newRow("JPEG") << encode(quadrants(8, 8), "jpeg") << PictureFormat::Jpeg << "";
}

void TestFormatSniffer::namesWhatTheFileIs()
{
    QFETCH(QByteArray, head);
    QFETCH(PictureFormat, format);
    QFETCH(QString, name);

    // Cuts each row to sniffHeadBytes, so the sniffer gets no more than a caller would pass it.
    const SniffedFormat sniffed = sniffFormat(head.left(sniffHeadBytes));

    QCOMPARE(sniffed.format, format);
    QCOMPARE(sniffed.foreignName, name);
}

QTEST_GUILESS_MAIN(TestFormatSniffer)
#include "tst_formatsniffer.moc"
