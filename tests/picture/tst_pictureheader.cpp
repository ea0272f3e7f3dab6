/*
 * Feeds readPictureHeader hand-built bitmap heads with extreme field values and checks both the
 * size it reports and the file length it infers. An invalid QSize means refused, unknown (−1)
 * means no length follows, and unrepresentable means the length passes qint64. PNG and GIF heads
 * are checked for size alone.
 */
#include <QSize>
#include <QTest>

#include <climits>

#include "picture/pictureheader.h"
#include "picturefixtures.h"

// The bitmap header's fields are 32-bit numbers a file chooses freely. The
// reader must refuse the impossible ones before computing with them and
// compute the rest without overflow; the sanitizer build runs this table
// under UndefinedBehaviorSanitizer.

using namespace fixtures;

namespace {

// The defaults describe a valid uncompressed 3 × 2, 24-bit bitmap with a 40-byte info header,
// whose pixels start at 14 + 40 = 54.
struct BitmapFields
{
    quint32 infoSize = 40;
    qint32 width = 3;
    qint32 height = 2;
    quint16 bits = 24;
    quint32 compression = 0;
    quint32 dataOffset = 54;
    quint32 compressedSize = 0;
};

// Fields sit where the BMP layout puts them. The 14-byte file header ends with the data offset at
// 10, and the info header begins at 14 with its own size.
QByteArray bitmapHead(const BitmapFields &f)
{
    QByteArray b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 10, f.dataOffset);
    put32(b, 14, f.infoSize);
    if (f.infoSize == 12) { // 16-bit dimensions
        put16(b, 18, quint16(f.width));
        put16(b, 20, quint16(f.height));
        put16(b, 22, 1);
        put16(b, 24, f.bits);
        // The core header ends after 12 bytes, at 14 + 12 = 26.
        return b.left(26);
    }
    put32(b, 18, quint32(f.width));
    put32(b, 22, quint32(f.height));
    put16(b, 26, 1);
    put16(b, 28, f.bits);
    put32(b, 30, f.compression);
    put32(b, 34, f.compressedSize);
    return b;
}

// Markers for expectedBytes: −1 when no length follows from the header, LLONG_MAX when the length
// cannot be held.
constexpr qint64 unknown = -1, unrepresentable = LLONG_MAX;

} // namespace

Q_DECLARE_METATYPE(BitmapFields)
Q_DECLARE_METATYPE(PictureFormat)

class TestPictureHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bitmapArithmetic_data();
    void bitmapArithmetic();
    void pngAndGifSizes_data();
    void pngAndGifSizes();
};

void TestPictureHeader::bitmapArithmetic_data()
{
    QTest::addColumn<BitmapFields>("fields");
    QTest::addColumn<QSize>("size");           // invalid: refused
    QTest::addColumn<qint64>("expectedBytes"); // the file length the header implies

    const QSize refused;
    // Each 24-bit row is 9 bytes, padded to 12, so the file is 54 + 12 × 2 = 78 bytes.
    QTest::newRow("3 x 2, 24-bit: rows padded to 12 bytes")
        << BitmapFields{} << QSize(3, 2) << qint64(54 + 12 * 2);
    // A negative height means top-down rows of the same size and length.
    QTest::newRow("top-down") << BitmapFields{40, 3, -2} << QSize(3, 2) << qint64(54 + 12 * 2);
    QTest::newRow("negative width") << BitmapFields{40, -5, 10} << refused << unknown;
    // INT_MIN has no positive counterpart, so the reader must refuse it rather than negate it.
    QTest::newRow("most negative width")
        << BitmapFields{40, INT_MIN, INT_MAX} << refused << unknown;
    QTest::newRow("zero width") << BitmapFields{40, 0, 10} << refused << unknown;
    QTest::newRow("zero height") << BitmapFields{40, 10, 0} << refused << unknown;
    QTest::newRow("most negative height") << BitmapFields{40, 10, INT_MIN} << refused << unknown;
    // −INT_MAX is the tallest height that can be negated. A one-pixel, 1-bit row pads to 4 bytes,
    // giving 54 + 4 × INT_MAX.
    QTest::newRow("tallest top-down") << BitmapFields{40, 1, -INT_MAX, 1} << QSize(1, INT_MAX)
                                      << qint64(54) + 4 * qint64(INT_MAX);
    // Rows of 4 × INT_MAX bytes times INT_MAX rows come near 2^64, beyond qint64.
    QTest::newRow("rows times height past 2^63")
        << BitmapFields{40, INT_MAX, INT_MAX, 32, 0, 0xFFFFFFFF} << QSize(INT_MAX, INT_MAX)
        << unrepresentable;
    // With 2^29 rows the product comes near 2^62 and fits. The header's own data offset,
    // 0xFFFFFFFF here, is added in place of 54.
    QTest::newRow("rows times height near 2^62")
        << BitmapFields{40, INT_MAX, 1 << 29, 32, 0, 0xFFFFFFFF} << QSize(INT_MAX, 1 << 29)
        << qint64(0xFFFFFFFF) + 4 * qint64(INT_MAX) * (1 << 29);
    // The size is still read, but no row length follows from a depth of 65535 or 0.
    QTest::newRow("bit depth 65535") << BitmapFields{40, 3, 2, 65535} << QSize(3, 2) << unknown;
    QTest::newRow("bit depth 0") << BitmapFields{40, 3, 2, 0} << QSize(3, 2) << unknown;
    // For compressed data the length is the data offset plus the stated compressed size, here 2 ×
    // 0xFFFFFFFF.
    QTest::newRow("largest compressed size") << BitmapFields{40, 3, 2, 8, 1, 0xFFFFFFFF, 0xFFFFFFFF}
                                             << QSize(3, 2) << qint64(0xFFFFFFFF) * 2;
    // The 16-bit fields are read as unsigned, so 0xFFFF is 65535 pixels each way.
    QTest::newRow("OS/2 core header, largest 16-bit size")
        << BitmapFields{12, 0xFFFF, 0xFFFF, 24} << QSize(0xFFFF, 0xFFFF) << unknown;
    // A 16-byte header takes the 32-bit fields. Five 8-bit pixels pad to 8 bytes, times 4 rows,
    // plus 54.
    QTest::newRow("OS/2 2.x short header")
        << BitmapFields{16, 5, -4, 8} << QSize(5, 4) << qint64(54 + 8 * 4);
    // 13 matches no info header size, so the head is refused.
    QTest::newRow("header size 13") << BitmapFields{13} << refused << unknown;
    // An oversized info header is still read from its leading fields.
    QTest::newRow("header size 2^32 - 1")
        << BitmapFields{0xFFFFFFFF} << QSize(3, 2) << qint64(54 + 12 * 2);
}

void TestPictureHeader::bitmapArithmetic()
{
    QFETCH(BitmapFields, fields);
    QFETCH(QSize, size);
    QFETCH(qint64, expectedBytes);

    const PictureHeader header = readPictureHeader(PictureFormat::Bmp, bitmapHead(fields));

    QCOMPARE(header.size, size);
    QCOMPARE(header.expectedBytes, expectedBytes);
}

void TestPictureHeader::pngAndGifSizes_data()
{
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QSize>("size");

    // The PNG signature, the IHDR length 13 and the chunk type. Width and height follow as
    // big-endian 32-bit numbers.
    QByteArray png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    QTest::newRow("png 7 x 5") << PictureFormat::Png << png + QByteArray("\0\0\0\7\0\0\0\5", 8)
                               << QSize(7, 5);
    // A width or height past INT_MAX cannot be a QSize, so it is refused.
    QTest::newRow("png width 2^32 - 1")
        << PictureFormat::Png << png + QByteArray("\xFF\xFF\xFF\xFF\0\0\0\5", 8) << QSize();
    QTest::newRow("png height 2^31")
        << PictureFormat::Png << png + QByteArray("\0\0\0\7\x80\0\0\0", 8) << QSize();
    QTest::newRow("png cut inside its header") << PictureFormat::Png << png << QSize();
    // The GIF screen size is two 16-bit fields after the 6-byte version, so 0xFFFF each is the
    // largest size and is accepted.
    QTest::newRow("gif largest size")
        << PictureFormat::Gif << QByteArray("GIF89a\xFF\xFF\xFF\xFF", 10) << QSize(0xFFFF, 0xFFFF);
    QTest::newRow("gif cut inside its header")
        << PictureFormat::Gif << QByteArray("GIF89a\1", 7) << QSize();
}

void TestPictureHeader::pngAndGifSizes()
{
    QFETCH(PictureFormat, format);
    QFETCH(QByteArray, head);
    QFETCH(QSize, size);
    QCOMPARE(readPictureHeader(format, head).size, size);
}

QTEST_GUILESS_MAIN(TestPictureHeader)
#include "tst_pictureheader.moc"
