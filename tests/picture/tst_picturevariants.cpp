/*
 * Checks that loadPicture opens many encodings of the same small four-quadrant picture with the
 * right pixels and no warning. Bitmaps are made by ImageMagick's convert from a PNG of the source,
 * optionally rewritten top-down, then checked first against the header fields the row names and
 * then against both ImageMagick's own decoding and the drawn source. PNGs are built with libpng
 * from a PngKind, so colour type, depth, interlacing and a tRNS key are all chosen exactly, and
 * each pixel is compared with what shown() predicts. JPEGs come from jpegfixtures and the
 * interlaced GIF from convert, compared with the source or its luma. Rows that need the outside
 * tools are skipped when toolfixtures reports them unavailable.
 */
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <csetjmp>
#include <png.h>

#include "picture/pictureloader.h"
#include "picturefixtures.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/toolfixtures.h"

// Every variant a picture from the wild comes in opens with the right
// pixels: bitmaps of each depth, header and row order, PNG of each colour
// type and bit depth with and without transparency, JPEG and GIF codings.

using namespace fixtures;

namespace {

// At 1 bit a 12-pixel row is 12 bits, one byte and a half, so packedRow must pad; at 2 and 4 bits
// it fills exactly 3 and 6 bytes.
constexpr int width = 12, height = 6; // odd rows of packed pixels for every depth

// Only the size and format of quadrants() survive: every pixel is overwritten, black in the
// top-left and bottom-right quadrants, where both comparisons agree, and white elsewhere, so a
// two-colour depth can hold it exactly.
QImage blackAndWhite()
{
    QImage image = quadrants(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x < width / 2) == (y < height / 2) ? 0xFF000000 : 0xFFFFFFFF);
    }
    return image;
}

// --- Bitmaps ---------------------------------------------------------------

enum class Rows { AsWritten, TopDown };

// Reads a little-endian unsigned field by walking from its last byte down, so bytes 36 00 00 00
// give 0x36; b must hold at least at + bytes bytes.
quint32 le(const QByteArray &b, int at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(b[at + i]);
    return value;
}

// The same picture with its rows stored top-down: order reversed and the
// height negated, as Windows writes a DIB section.
QByteArray topDown(QByteArray bmp)
{
    // Standard bitmap header offsets: pixel data start at 10, width at 18 and height at 22.
    const int offset = int(le(bmp, 10, 4)), w = int(le(bmp, 18, 4)), h = int(le(bmp, 22, 4));
    // Rows are padded to whole 32-bit words; with 12 pixels at 24 bits that is (288 + 31) / 32 * 4
    // = 36 bytes, and at 1 bit (12 + 31) / 32 * 4 = 4 bytes.
    const int stride = (w * int(le(bmp, 28, 2)) + 31) / 32 * 4;
    // Everything before the pixels, headers and palette alike, is kept byte for byte; only row
    // order and the height field change.
    QByteArray flipped = bmp.left(offset);
    for (int y = h - 1; y >= 0; --y)
        flipped += bmp.mid(offset + y * stride, stride);
    // The two's complement of h written back as unsigned is how a negative height is stored in the
    // header.
    put32(flipped, 22, quint32(-h));
    return flipped;
}

// What ImageMagick decodes from the file: the reference for the variants
// whose writing already rounded colours (palettes, 16-bit channels).
QImage decodedByImageMagick(const QString &file, const QSize &size)
{
    // convert writes bare 8-bit RGB with no header, so only the byte count can tell whether it
    // matches the expected size.
    const QString raw = file + ".rgb";
    if (!toolfixtures::made(raw, [&] {
            return runTool("convert", {file, "-depth", "8", "rgb:" + raw});
        }))
        return {};
    const QByteArray bytes = readFile(raw);
    // A mismatch, like a failed conversion, yields a null image, which the caller turns into a
    // failed check.
    if (bytes.size() != size.width() * size.height() * 3)
        return {};
    // This QImage constructor only wraps bytes without copying, so convertToFormat must produce an
    // owned image before bytes goes out of scope.
    return QImage(reinterpret_cast<const uchar *>(bytes.constData()), size.width(), size.height(),
                  size.width() * 3, QImage::Format_RGB888)
        .convertToFormat(QImage::Format_RGB32);
}

// --- PNG, written through libpng to choose every field -----------------------

struct PngKind
{
    // Takes libpng's PNG_COLOR_TYPE_* value and is written unchanged into the IHDR chunk along
    // with bitDepth.
    int colourType;
    int bitDepth;
    bool interlaced = false;
    bool keyed = false; // a tRNS chunk marks the top-left quadrant transparent
};

// Quadrant q (0 top-left .. 3 bottom-right) as samples of the given kind.
QList<int> samples(const PngKind &kind, int q)
{
    // The largest sample at this depth: 1 at 1 bit, 255 at 8 bits, 65535 at 16 bits.
    const int top = (1 << kind.bitDepth) - 1;
    const QRgb colour = quadrants(2, 2).pixel(q % 2, q / 2);
    switch (kind.colourType) {
    case PNG_COLOR_TYPE_GRAY:
        // Grey quadrants step evenly from black to white; at 8 bits q * 255 / 3 gives 0, 85, 170
        // and 255, and at 1 bit only two levels exist, so quadrants alternate.
        return {kind.bitDepth == 1 ? q % 2 : q * top / 3};
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        // Only the top-left quadrant gets alpha 0, matching what shown() treats as transparent.
        return {q * top / 3, q == 0 ? 0 : top};
    case PNG_COLOR_TYPE_PALETTE:
        // Samples here are palette indices; describe() writes only two entries at 1 bit, so q % 2
        // keeps the index in range.
        return {kind.bitDepth == 1 ? q % 2 : q};
    case PNG_COLOR_TYPE_RGB:
        // Scales each 8-bit channel to the depth, so at 16 bits a channel of 255 becomes 65535.
        return {qRed(colour) * top / 255, qGreen(colour) * top / 255, qBlue(colour) * top / 255};
    default: // RGBA
        return {qRed(colour) * top / 255, qGreen(colour) * top / 255, qBlue(colour) * top / 255,
                q == 0 ? 0 : top};
    }
}

// What a viewer shows for quadrant q: transparent parts on white.
QRgb shown(const PngKind &kind, int q)
{
    // PNG_COLOR_MASK_ALPHA is set in both alpha colour types, so those and any keyed kind hide
    // quadrant 0, which is the only one whose samples equal the key.
    const bool transparent = q == 0 && (kind.keyed || (kind.colourType & PNG_COLOR_MASK_ALPHA));
    if (transparent)
        return qRgb(255, 255, 255);
    if (kind.colourType == PNG_COLOR_TYPE_GRAY || kind.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        // q * 85 is q * top / 3 brought back to 8 bits for every depth above 1: at 2 bits q * 3 /
        // 3 = q, which is q * 85 on the 0 to 255 scale.
        const int level = kind.bitDepth == 1 ? (q % 2) * 255 : q * 85;
        return qRgb(level, level, level);
    }
    // A 1-bit palette only has entries 0 and 1, taken from the top row of the 2 by 2 picture, so
    // quadrants show those two colours alternately.
    return quadrants(2, 2).pixel((kind.bitDepth == 1 ? q % 2 : q) % 2,
                                 (kind.bitDepth == 1 ? 0 : q / 2));
}

QByteArray packedRow(const PngKind &kind, int y)
{
    QByteArray row;
    // pending collects sub-byte samples until a whole byte is ready; bits counts how many it
    // holds.
    int bits = 0, pending = 0;
    for (int x = 0; x < width; ++x) {
        // Quadrant index 0 to 3, the same layout as samples() and shown() use: bottom half adds 2,
        // right half adds 1.
        const int q = (y >= height / 2) * 2 + (x >= width / 2);
        for (int sample : samples(kind, q)) {
            // PNG stores 16-bit samples big-endian, high byte first, and they never share a byte,
            // so packing is skipped.
            if (kind.bitDepth == 16) {
                row += char(sample >> 8);
                row += char(sample & 0xFF);
                continue;
            }
            // Samples are packed most significant first, as PNG requires for depths below 8.
            pending = pending << kind.bitDepth | sample;
            bits += kind.bitDepth;
            if (bits == 8) {
                row += char(pending);
                bits = pending = 0;
            }
        }
    }
    // A part-filled last byte is shifted so its samples sit in the high bits; at 1 bit the 12th
    // sample leaves 4 bits, shifted left by 4.
    if (bits > 0)
        row += char(pending << (8 - bits));
    return row;
}

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng's write callback: the io pointer is the QByteArray that encodePng handed to
    // png_set_write_fn, so every chunk is appended to it.
    static_cast<QByteArray *>(png_get_io_ptr(png))
        ->append(reinterpret_cast<const char *>(data), qsizetype(length));
}

void describe(png_structp png, png_infop info, const PngKind &kind)
{
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Palette entries copy the four quadrant colours in the order samples() uses for indices,
        // of which a 1-bit image declares only the first two.
        png_color palette[4];
        for (int q = 0; q < 4; ++q) {
            const QRgb c = quadrants(2, 2).pixel(q % 2, q / 2);
            palette[q] = {png_byte(qRed(c)), png_byte(qGreen(c)), png_byte(qBlue(c))};
        }
        png_set_PLTE(png, info, palette, kind.bitDepth == 1 ? 2 : 4);
        // One alpha byte of 0 marks palette index 0, the top-left colour, fully transparent; later
        // indices stay opaque.
        static png_byte hidden[] = {0};
        if (kind.keyed)
            png_set_tRNS(png, info, hidden, 1, nullptr);
    } else if (kind.keyed) {
        // The key is the exact sample tuple of quadrant 0, so only that quadrant matches it.
        const QList<int> key = samples(kind, 0);
        png_color_16 colour{};
        colour.gray = png_uint_16(key[0]);
        if (key.size() == 3)
            colour = {0, png_uint_16(key[0]), png_uint_16(key[1]), png_uint_16(key[2]), 0};
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
}

QByteArray encodePng(const PngKind &kind)
{
    QByteArray bytes;
    // rows owns the row bytes and must stay unchanged while rowPointers points into them, since a
    // detach would move the data.
    QList<QByteArray> rows;
    for (int y = 0; y < height; ++y)
        rows << packedRow(kind, y);
    QList<png_bytep> rowPointers;
    for (QByteArray &row : rows)
        rowPointers << reinterpret_cast<png_bytep>(row.data());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here; the empty result then fails the check in pngs().
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    // describe() is only called once the jump target is set, so a rejected field combination also
    // lands in the error branch.
    png_set_write_fn(png, &bytes, appendToBytes, nullptr);
    describe(png, info, kind);
    png_write_info(png, info);
    png_write_image(png, rowPointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

} // namespace

Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(PngKind)

class TestPictureVariants : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void bitmaps_data();
    void bitmaps();
    void pngs_data();
    void pngs();
    void photos_data();
    void photos();
};

void TestPictureVariants::bitmaps_data()
{
    QTest::addColumn<bool>("twoColours");
    QTest::addColumn<QStringList>("convertArguments"); // output type last
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("headerSize");
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("compression");
    QTest::addColumn<int>("tolerance"); // from ImageMagick's reading of the same file

    const QStringList palette{"-type", "palette"}, truecolour{"-type", "truecolor"};
    const Rows plain = Rows::AsWritten, flipped = Rows::TopDown;
    QTest::newRow("1-bit") << true << QStringList{"-type", "bilevel", "BMP3"} << plain << 40 << 1
                           << 0 << 0;
    QTest::newRow("4-bit palette")
        << false << palette + QStringList{"BMP3"} << plain << 40 << 4 << 0 << 0;
    QTest::newRow("8-bit run-length")
        << false << palette + QStringList{"-compress", "RLE", "BMP3"} << plain << 40 << 8 << 1 << 0;
    // Rounding 5 and 6 bits up to 8 differs by one between ways of doing it.
    QTest::newRow("16-bit 5-6-5 bit fields")
        << false << truecolour + QStringList{"-define", "bmp:subtype=RGB565", "BMP"} << plain << 124
        << 16 << 3 << 1;
    QTest::newRow("16-bit 5-5-5 bit fields")
        << false << truecolour + QStringList{"-define", "bmp:subtype=RGB555", "BMP"} << plain << 124
        << 16 << 3 << 1;
    QTest::newRow("24-bit") << false << truecolour + QStringList{"BMP3"} << plain << 40 << 24 << 0
                            << 0;
    QTest::newRow("32-bit bit fields with alpha")
        << false << QStringList{"-type", "truecolormatte", "BMP"} << plain << 124 << 32 << 3 << 0;
    QTest::newRow("OS/2 4-bit") << false << palette + QStringList{"BMP2"} << plain << 12 << 4 << 0
                                << 0;
    QTest::newRow("OS/2 24-bit") << false << truecolour + QStringList{"BMP2"} << plain << 12 << 24
                                 << 0 << 0;
    QTest::newRow("top-down 1-bit")
        << true << QStringList{"-type", "bilevel", "BMP3"} << flipped << 40 << 1 << 0 << 0;
    QTest::newRow("top-down 4-bit")
        << false << palette + QStringList{"BMP3"} << flipped << 40 << 4 << 0 << 0;
    QTest::newRow("top-down 16-bit")
        << false << truecolour + QStringList{"-define", "bmp:subtype=RGB565", "BMP"} << flipped
        << 124 << 16 << 3 << 1;
    QTest::newRow("top-down 24-bit")
        << false << truecolour + QStringList{"BMP3"} << flipped << 40 << 24 << 0 << 0;
    QTest::newRow("top-down 32-bit")
        << false << QStringList{"-type", "truecolormatte", "BMP"} << flipped << 124 << 32 << 3 << 0;
}

void TestPictureVariants::bitmaps()
{
    QFETCH(bool, twoColours);
    QFETCH(QStringList, convertArguments);
    QFETCH(Rows, rows);
    QFETCH(int, headerSize);
    QFETCH(int, bits);
    QFETCH(int, compression);
    QFETCH(int, tolerance);
    if (const QString why = toolfixtures::unavailable(); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QImage source = twoColours ? blackAndWhite() : quadrants(width, height);
    // Tags such as "OS/2 4-bit" contain a slash, which would otherwise make a path into a missing
    // folder.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace('/', '-');
    QVERIFY(writeFile(path(name + ".png"), encode(source, "png")));
    // convert takes its output type as a prefix of the file name, so the type is split off the
    // switches and glued to the path.
    const QString type = convertArguments.takeLast();
    QVERIFY(toolfixtures::made(path(name + ".bmp"), [&] {
        return runTool("convert", QStringList{path(name + ".png")} + convertArguments +
                                      QStringList{type + ":" + path(name + ".bmp")});
    }));
    QByteArray bmp = readFile(path(name + ".bmp"));
    // The flipped bytes replace the file on disk and bmp itself, so the header checks below see
    // the top-down variant.
    if (rows == Rows::TopDown)
        QVERIFY(writeFile(path(name + ".bmp"), bmp = topDown(bmp)));

    // The file is the variant the row names...
    QCOMPARE(int(le(bmp, 14, 4)), headerSize);
    const bool os2 = headerSize == 12;
    // In the 12-byte OS/2 header the bit count sits at 24, after 16-bit width, height and planes,
    // and there is no compression field.
    QCOMPARE(int(le(bmp, os2 ? 24 : 28, 2)), bits);
    if (!os2)
        QCOMPARE(int(le(bmp, 30, 4)), compression);
    if (rows == Rows::TopDown)
        QVERIFY(qint32(le(bmp, 22, 4)) < 0);
    // ...and opens upright with its own pixels.
    const LoadedPicture picture = loadPicture(path(name + ".bmp"));
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QVERIFY2(picture.warning.isEmpty(), qPrintable(picture.warning));
    QCOMPARE(picture.image.size(), source.size());
    // ImageMagick's reading is the reference because palettes and 16-bit channels already rounded
    // the drawn colours when written.
    const QImage reference = decodedByImageMagick(path(name + ".bmp"), source.size());
    QVERIFY(!reference.isNull());
    const int difference = largestDifference(picture.image, reference);
    QVERIFY2(difference <= tolerance, qPrintable(QString("off by %1").arg(difference)));
    // 1-bit rows draw black and white, so only the depths from 4 up are also compared with the
    // source.
    if (bits >= 4) // depths that hold the four colours: close to what was drawn
        QVERIFY(largestDifference(picture.image, source) <= (bits == 16 ? 12 : 0));
}

void TestPictureVariants::pngs_data()
{
    QTest::addColumn<PngKind>("kind");

    for (int depth : {1, 2, 4, 8, 16})
        QTest::addRow("grey %d-bit", depth) << PngKind{PNG_COLOR_TYPE_GRAY, depth};
    QTest::newRow("grey 1-bit interlaced") << PngKind{PNG_COLOR_TYPE_GRAY, 1, true};
    QTest::newRow("grey 8-bit keyed") << PngKind{PNG_COLOR_TYPE_GRAY, 8, false, true};
    QTest::newRow("grey 16-bit keyed") << PngKind{PNG_COLOR_TYPE_GRAY, 16, false, true};
    QTest::newRow("grey and alpha 8-bit") << PngKind{PNG_COLOR_TYPE_GRAY_ALPHA, 8};
    QTest::newRow("grey and alpha 16-bit") << PngKind{PNG_COLOR_TYPE_GRAY_ALPHA, 16};
    for (int depth : {1, 2, 4, 8})
        QTest::addRow("palette %d-bit", depth) << PngKind{PNG_COLOR_TYPE_PALETTE, depth};
    QTest::newRow("palette 4-bit interlaced") << PngKind{PNG_COLOR_TYPE_PALETTE, 4, true};
    QTest::newRow("palette 8-bit with transparency")
        << PngKind{PNG_COLOR_TYPE_PALETTE, 8, false, true};
    QTest::newRow("truecolour 8-bit") << PngKind{PNG_COLOR_TYPE_RGB, 8};
    QTest::newRow("truecolour 16-bit") << PngKind{PNG_COLOR_TYPE_RGB, 16};
    QTest::newRow("truecolour 8-bit interlaced") << PngKind{PNG_COLOR_TYPE_RGB, 8, true};
    QTest::newRow("truecolour 8-bit keyed") << PngKind{PNG_COLOR_TYPE_RGB, 8, false, true};
    // Qt 6.4's own reader draws this one striped.
    QTest::newRow("truecolour 16-bit keyed") << PngKind{PNG_COLOR_TYPE_RGB, 16, false, true};
    QTest::newRow("truecolour 16-bit keyed interlaced")
        << PngKind{PNG_COLOR_TYPE_RGB, 16, true, true};
    QTest::newRow("truecolour and alpha 8-bit") << PngKind{PNG_COLOR_TYPE_RGB_ALPHA, 8};
    QTest::newRow("truecolour and alpha 16-bit") << PngKind{PNG_COLOR_TYPE_RGB_ALPHA, 16};
}

void TestPictureVariants::pngs()
{
    QFETCH(PngKind, kind);
    const QByteArray png = encodePng(kind);
    QVERIFY(!png.isEmpty());
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".png");
    QVERIFY(writeFile(file, png));

    const LoadedPicture picture = loadPicture(file);
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QVERIFY2(picture.warning.isEmpty(), qPrintable(picture.warning));
    QCOMPARE(picture.image.format(), QImage::Format_RGB32);
    QCOMPARE(picture.image.size(), QSize(width, height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The expected colour is chosen by quadrant exactly as packedRow() placed the samples.
            const QRgb expected = shown(kind, (y >= height / 2) * 2 + (x >= width / 2));
            const QRgb actual = picture.image.pixel(x, y);
            // One unit per channel of slack covers rounding when 16-bit samples are reduced to 8
            // bits.
            QVERIFY2(largestChannelDifference(actual, expected) <= 1,
                     qPrintable(QString("(%1, %2) is %3, not %4")
                                    .arg(x)
                                    .arg(y)
                                    .arg(actual, 8, 16)
                                    .arg(expected, 8, 16)));
        }
    }
}

void TestPictureVariants::photos_data()
{
    QTest::addColumn<QString>("maker"); // cjpeg, CMYK (as photo editors write it) or convert
    QTest::addColumn<QStringList>("arguments"); // the maker's switches
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("grey");
    QTest::addColumn<int>("tolerance"); // away from the quadrant edges

    QTest::newRow("jpeg arithmetic-coded")
        << "cjpeg" << QStringList{"-arithmetic"} << "jpg" << false << 8;
    QTest::newRow("jpeg progressive, arithmetic-coded")
        << "cjpeg" << QStringList{"-arithmetic", "-progressive"} << "jpg" << false << 8;
    QTest::newRow("jpeg greyscale") << "cjpeg" << QStringList{"-grayscale"} << "jpg" << true << 8;
    QTest::newRow("jpeg without chroma subsampling")
        << "cjpeg" << QStringList{"-sample", "1x1"} << "jpg" << false << 8;
    QTest::newRow("jpeg CMYK") << "CMYK" << QStringList{} << "jpg" << false << 12;
    QTest::newRow("gif interlaced")
        << "convert" << QStringList{"-interlace", "GIF"} << "gif" << false << 0;
}

void TestPictureVariants::photos()
{
    QFETCH(QString, maker);
    QFETCH(QStringList, arguments);
    QFETCH(QString, suffix);
    QFETCH(bool, grey);
    QFETCH(int, tolerance);
    const QImage source = quadrants(64, 32);
    // Of the tags, only "jpeg progressive, arithmetic-coded" has a comma.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(',', '_');
    const QString input = path(name + ".ppm"), output = path(name + "." + suffix);
    if (maker == "cjpeg") {
        // Quality 95 through cjpeg, with the row's switches choosing the coding.
        QVERIFY(writeFile(output, jpegfixtures::cjpeg(source, arguments, 95)));
    } else if (maker == "CMYK") {
        QVERIFY(writeFile(output, jpegfixtures::cmykJpeg(source)));
    } else {
        // Only this branch needs the external tools, so only it checks that they can be used.
        if (const QString why = toolfixtures::unavailable(); !why.isEmpty())
            QSKIP(qPrintable(why));
        QVERIFY(writeFile(input, encode(source, "ppm")));
        QVERIFY(toolfixtures::made(output, [&] {
            return runTool(maker,
                           QStringList{input} + arguments + QStringList{suffix + ":" + output});
        }));
    }

    const LoadedPicture picture = loadPicture(output);
    QVERIFY2(picture.ok(), qPrintable(picture.error));
    QVERIFY2(picture.warning.isEmpty(), qPrintable(picture.warning));
    QImage expected = source;
    // A greyscale JPEG keeps only luma, so the expected picture is reduced with the same weights
    // before comparing.
    if (grey) { // JPEG's luma weights
        for (int y = 0; y < expected.height(); ++y) {
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb c = expected.pixel(x, y);
                const int luma = qRound(0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c));
                expected.setPixel(x, y, qRgb(luma, luma, luma));
            }
        }
    }
    // Lossy rows pass 4 and the lossless GIF row 0, in step with the data column's note that
    // tolerance holds away from the quadrant edges.
    const int difference = largestDifference(picture.image, expected, tolerance ? 4 : 0);
    QVERIFY2(difference <= tolerance, qPrintable(QString("off by %1").arg(difference)));
}

// Builds a main that needs only a QCoreApplication, since the tests draw no windows.
QTEST_GUILESS_MAIN(TestPictureVariants)
#include "tst_picturevariants.moc"
