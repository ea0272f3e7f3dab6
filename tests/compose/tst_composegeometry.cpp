/*
 * Checks how crop and resize geometry strings are read and how the pixel work that follows them
 * behaves, against sizes and areas taken from ImageMagick. parseCropGeometry and
 * parseResizeGeometry return values carrying ok() and an error text; resizedSize and cropArea turn
 * those values into numbers for a given picture, and cropThenResize applies the crop first and
 * then the resize to a real image. quarters paints each quarter its own colour, so the colour at a
 * result's centre shows which part of the source survived. The caption gravity words also decide
 * where a crop sits when its text gives no offsets.
 */
#include "compose/composegeometry.h"

#include <QRect>
#include <QSize>
#include <QTest>

namespace {

// Four flat quarters, so a cut shows where it came from.
QImage quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Indexed by (y >= height/2)*2 + (x >= width/2): red top-left, green top-right, blue
    // bottom-left, yellow bottom-right; the centre of an even-sized picture falls in the yellow
    // quarter.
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
        // A size with no offsets is read as a rectangle at 0,0, leaving its placement to cropArea
        // and the gravity.
        QTest::newRow("size to place by gravity") << "400x300" << QRect(0, 0, 400, 300) << "";
        // A shape A:B is kept in the area's width and height, 16 by 9, not as pixels.
        QTest::newRow("aspect") << "16:9" << QRect(0, 0, 16, 9) << "";
        QTest::newRow("aspect of nothing") << "0:9" << QRect() << "大于 0";
        // Offsets are refused with a shape, and a single offset is refused as well.
        QTest::newRow("aspect with offsets") << "1:1+2+2" << QRect() << "宽x高+左+上";
        QTest::newRow("one offset") << "400x400+5" << QRect() << "宽x高+左+上";
        QTest::newRow("letters") << "axb+1+1" << QRect() << "宽x高+左+上";
        QTest::newRow("fractions") << "40.5x40+1+1" << QRect() << "宽x高+左+上";
        QTest::newRow("empty") << "" << QRect() << "宽x高+左+上";
        // A number too large for an int is refused with the form complaint instead of wrapping.
        QTest::newRow("overflowing number") << "99999999999x4+0+0" << QRect() << "宽x高+左+上";
    }

    void readsCropGeometry()
    {
        QFETCH(QString, text);
        QFETCH(QRect, area);
        QFETCH(QString, complaint);

        const CropGeometry geometry = parseCropGeometry(text);

        // An empty complaint marks a valid row; contains with an empty string always holds, so the
        // error check below then passes whatever the text.
        QCOMPARE(geometry.ok(), complaint.isEmpty());
        QCOMPARE(geometry.area, area);
        QVERIFY2(geometry.error.contains(complaint), qPrintable(geometry.error));
        // Every crop error starts with the option name, so the message says which option was
        // wrong.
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
        // A missing side is read as 0, left for resizedSize to work out from the picture's shape.
        QTest::newRow("width only") << "400" << QSize(400, 0) << "";
        QTest::newRow("width and an x") << "400x" << QSize(400, 0) << "";
        QTest::newRow("height only") << "x300" << QSize(0, 300) << "";
        // Both ^ and ! keep the box as written; their effect shows only in resizedSize.
        QTest::newRow("fill") << "400x300^" << QSize(400, 300) << "";
        QTest::newRow("exact") << "400x300!" << QSize(400, 300) << "";
        // A percent is valid yet has no box, since it scales from the picture itself.
        QTest::newRow("percent") << "50%" << QSize() << "";
        // Filling needs both sides, so a single side with ^ is refused.
        QTest::newRow("fill needs both sides") << "400^" << QSize() << "宽x高";
        QTest::newRow("nothing but an x") << "x" << QSize() << "宽x高";
        QTest::newRow("zero percent") << "0%" << QSize() << "大于 0";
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
        // With neither, the 400x300 picture comes back unchanged, and its centre (200,150) is in
        // the yellow quarter.
        QTest::newRow("neither") << QRect() << QSize() << QSize(400, 300) << yellow << "";
        // 150x120 scaled by the smaller of 400/150 and 400/120, which is 2.667, gives 400x320; the
        // cut lies wholly in the red top-left quarter.
        QTest::newRow("wide cut fitted into 400x400")
            << QRect(10, 10, 150, 120) << QSize(400, 400) << QSize(400, 320) << red << "";
        // Rows 170 to 270 of columns 10 to 110 lie in the blue bottom-left quarter.
        QTest::newRow("square cut into 400x400 gives 400x400")
            << QRect(10, 170, 100, 100) << QSize(400, 400) << QSize(400, 400) << blue << "";
        // 400x300 fitted into 200x200 scales by 0.5 to 200x150.
        QTest::newRow("resize alone keeps the shape")
            << QRect() << QSize(200, 200) << QSize(200, 150) << yellow << "";
        QTest::newRow("crop alone")
            << QRect(220, 160, 50, 40) << QSize() << QSize(50, 40) << yellow << "";
        QTest::newRow("whole picture crop")
            << QRect(0, 0, 400, 300) << QSize() << QSize(400, 300) << yellow << "";
        // 351+50 is 401, one past the 400-wide picture, so the crop is refused with the picture's
        // size in the message rather than clipped.
        QTest::newRow("one pixel past the right")
            << QRect(351, 0, 50, 50) << QSize() << QSize(0, 0) << QRgb(0) << "超出了图片（400×300";
        QTest::newRow("wholly outside")
            << QRect(1000, 1000, 5, 5) << QSize(10, 10) << QSize() << QRgb(0) << "超出";
        // 2x1 fitted into a million-square box would come to 1000000x500000, which is refused as
        // too large.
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

        // An invalid QRect or QSize in the data means no crop or no resize, passed as
        // default-built geometry.
        const ReshapedPicture result =
            cropThenResize(picture, crop.isValid() ? CropGeometry::ofArea(crop) : CropGeometry(),
                           box.isValid() ? ResizeGeometry::fit(box) : ResizeGeometry());

        QVERIFY2(result.error.contains(complaint), qPrintable(result.error));
        QCOMPARE(result.ok(), complaint.isEmpty());
        // An image comes back exactly when there is no error, and then always as RGB32.
        QCOMPARE(result.image.isNull(), !result.ok());
        if (result.ok()) {
            QCOMPARE(result.image.size(), size);
            QCOMPARE(result.image.format(), QImage::Format_RGB32);
            QCOMPARE(result.image.pixel(size.width() / 2, size.height() / 2), colour);
        }
    }

    // The sizes ImageMagick 6.9.11 gives, from
    //   convert -size SIZE xc:red -resize GEOMETRY -format %wx%h info:
    void resizesAsImageMagickDoes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QSize>("result");
        struct Row
        {
            int width, height;
            const char *geometry;
            int resultWidth, resultHeight;
        };
        // Worked from the first picture: x200 gives 4000 x 200/3000 = 266.67, rounded to 267;
        // 150x100 fits by the smaller ratio 100/3000 to 133x100; 150x100^ covers by the larger
        // ratio 150/4000, making the height 112.5, rounded to 113. Percents round to nearest with
        // halves up: 101x99 at 50% is 50.5 by 49.5, giving 51x50, and 7x3 at 33% is 2.31 by 0.99,
        // giving 2x1. A bare width such as 200 also enlarges, so 101x99 becomes 200x196.
        const Row rows[] = {
            {4000, 3000, "50%", 2000, 1500},
            {4000, 3000, "33%", 1320, 990},
            {4000, 3000, "200", 200, 150},
            {4000, 3000, "x200", 267, 200},
            {4000, 3000, "150x100", 133, 100},
            {4000, 3000, "200x200^", 267, 200},
            {4000, 3000, "150x100^", 150, 113},
            {4000, 3000, "200x200!", 200, 200},
            {4000, 3000, "1000x1000", 1000, 750},
            {3000, 4000, "200x", 200, 267},
            {3000, 4000, "x200", 150, 200},
            {3000, 4000, "200x200", 150, 200},
            {3000, 4000, "150x100", 75, 100},
            {3000, 4000, "200x200^", 200, 267},
            {3000, 4000, "150x100^", 150, 200},
            {1234, 567, "50%", 617, 284},
            {1234, 567, "33%", 407, 187},
            {1234, 567, "200", 200, 92},
            {1234, 567, "x200", 435, 200},
            {1234, 567, "150x100", 150, 69},
            {1234, 567, "200x200^", 435, 200},
            {1234, 567, "150x100^", 218, 100},
            {1234, 567, "1000x1000", 1000, 459},
            {101, 99, "50%", 51, 50},
            {101, 99, "33%", 33, 33},
            {101, 99, "200", 200, 196},
            {101, 99, "x200", 204, 200},
            {101, 99, "150x100", 102, 100},
            {101, 99, "200x200^", 204, 200},
            {101, 99, "150x100^", 150, 147},
            {101, 99, "1000x1000", 1000, 980},
            {7, 3, "50%", 4, 2},
            {7, 3, "33%", 2, 1},
            {7, 3, "200x", 200, 86},
            {7, 3, "x200", 467, 200},
            {7, 3, "150x100", 150, 64},
            {7, 3, "200x200^", 467, 200},
            {7, 3, "150x100^", 233, 100},
            {7, 3, "200x200!", 200, 200},
            {7, 3, "1000x1000", 1000, 429},
        };
        // Row names carry the size and geometry, so a failing row shows which ImageMagick run it
        // came from.
        for (const Row &row : rows)
            QTest::addRow("%dx%d %s", row.width, row.height, row.geometry)
                << QSize(row.width, row.height) << QString::fromLatin1(row.geometry)
                << QSize(row.resultWidth, row.resultHeight);
    }

    void resizesAsImageMagickDoes()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, geometry);
        QFETCH(QSize, result);

        // The string must parse before resizedSize is asked for the size it gives on this picture.
        const ResizeGeometry resize = parseResizeGeometry(geometry);

        QVERIFY2(resize.ok(), qPrintable(resize.error));
        QCOMPARE(resizedSize(resize, picture), result);
    }

    // The areas ImageMagick 6.9.11 cuts, from
    //   convert -size SIZE xc:red -gravity GRAVITY -crop GEOMETRY+0+0 -format %wx%h%X%Y info:
    // The shapes (A:B) ImageMagick 6 does not know: the largest area of that
    // shape, placed the same way.
    void cropsAsImageMagickDoes_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("gravity");
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QRect>("area");
        // Adds one row named by picture size, gravity and geometry.
        const auto row = [](int w, int h, const char *gravity, const char *geometry, QRect area) {
            QTest::addRow("%dx%d %s %s", w, h, gravity, geometry)
                << QSize(w, h) << QString::fromLatin1(gravity) << QString::fromLatin1(geometry)
                << area;
        };
        // A centred 3000x3000 area on 4000x3000 starts at (4000-3000)/2 = 500.
        row(4000, 3000, "Center", "3000x3000", QRect(500, 0, 3000, 3000));
        row(3000, 4000, "Center", "3000x3000", QRect(0, 500, 3000, 3000));
        // A size larger than the picture is clipped to the picture's own area.
        row(1234, 567, "Center", "3000x3000", QRect(0, 0, 1234, 567));
        row(4000, 3000, "Center", "500x400", QRect(1750, 1300, 500, 400));
        // (567-400)/2 is 83.5, taken as 83: centred positions round down.
        row(1234, 567, "Center", "500x400", QRect(367, 83, 500, 400));
        // The half-pixel slack on 101 wide puts x at 0, and the height is clipped to 99.
        row(101, 99, "Center", "100x100", QRect(0, 0, 100, 99));
        row(101, 99, "Center", "500x400", QRect(0, 0, 101, 99));
        row(4000, 3000, "NorthWest", "500x400", QRect(0, 0, 500, 400));
        row(4000, 3000, "SouthEast", "3000x3000", QRect(1000, 0, 3000, 3000));
        row(3000, 4000, "SouthEast", "500x400", QRect(2500, 3600, 500, 400));
        row(1234, 567, "SouthEast", "100x100", QRect(1134, 467, 100, 100));
        // SouthEast puts the right edge on the last column, at 101-100 = 1.
        row(101, 99, "SouthEast", "100x100", QRect(1, 0, 100, 99));
        row(4000, 3000, "North", "500x400", QRect(1750, 0, 500, 400));
        row(3000, 4000, "West", "500x400", QRect(0, 1800, 500, 400));
        row(1234, 567, "West", "100x100", QRect(0, 233, 100, 100));
        row(4000, 3000, "Center", "1:1", QRect(500, 0, 3000, 3000));
        row(3000, 4000, "Center", "1:1", QRect(0, 500, 3000, 3000));
        row(3000, 4000, "South", "1:1", QRect(0, 1000, 3000, 3000));
        // The largest 16:9 area of 4000x3000 uses the full width: 4000 x 9/16 = 2250 high.
        row(4000, 3000, "NorthWest", "16:9", QRect(0, 0, 4000, 2250));
        // 3:4 on 1234x567 takes the full height; 567 x 3/4 = 425.25 is cut to 425 and placed at
        // 1234-425 = 809.
        row(1234, 567, "East", "3:4", QRect(809, 0, 425, 567));
        // A 99x99 square centred on 101 wide starts at (101-99)/2 = 1.
        row(101, 99, "Center", "1:1", QRect(1, 0, 99, 99));
        // With explicit offsets the area stands at them from the top-left, whatever the gravity.
        row(640, 480, "NorthEast", "400x300+10+20", QRect(10, 20, 400, 300));
    }

    void cropsAsImageMagickDoes()
    {
        QFETCH(QSize, picture);
        QFETCH(QString, gravity);
        QFETCH(QString, geometry);
        QFETCH(QRect, area);
        // readGravity must accept the word; NorthWest is only a starting value.
        CaptionGravity placement = CaptionGravity::NorthWest;
        QVERIFY(readGravity(gravity, placement));

        const CropGeometry crop = parseCropGeometry(geometry);

        QVERIFY2(crop.ok(), qPrintable(crop.error));
        QCOMPARE(cropArea(crop, picture, placement), area);
    }

    // A square avatar from photos of any shape in one call: the centre
    // square, then resized; the colour tells the cut came from the middle.
    void cutsTheCentreSquareOfAnyPhoto()
    {
        // 400x300 is cut to the middle 300x300 starting at x 50, 300x400 to rows 50 to 350, and
        // 90x90 is kept whole; each is then scaled to 64x64.
        for (const QSize &photo : {QSize(400, 300), QSize(300, 400), QSize(90, 90)}) {
            const QImage picture = quarters(photo.width(), photo.height());

            const ReshapedPicture result =
                cropThenResize(picture, parseCropGeometry("1:1"), parseResizeGeometry("64x64"),
                               CaptionGravity::Center);

            QVERIFY2(result.ok(), qPrintable(result.error));
            QCOMPARE(result.image.size(), QSize(64, 64));
            // Pixel 8,8 of 64 lies an eighth into the square, in its top-left quarter, the same
            // quarter as the source pixel just up-left of the centre; 56,56 likewise matches the
            // one just down-right.
            QCOMPARE(result.image.pixel(8, 8),
                     picture.pixel(photo.width() / 2 - 2, photo.height() / 2 - 2));
            QCOMPARE(result.image.pixel(56, 56),
                     picture.pixel(photo.width() / 2 + 2, photo.height() / 2 + 2));
        }
    }
};

// The image work here runs without an application object.
QTEST_APPLESS_MAIN(TestComposeGeometry)
#include "tst_composegeometry.moc"
