/*
 * Runs the compose command in process on black pictures and finds where the caption landed by
 * scanning the written file for a single colour. compose appends the colour options and the output
 * path to each row's options, runComposeCommand runs them, and captionFoundIn returns the bounding
 * rectangle of the magenta pixels. distanceFromAnchor turns that rectangle back into an offset
 * from the edge the gravity names, so rows can compare it with the --at they passed. All rows
 * share one temporary folder held by the test object, with their input pictures and a single
 * output file.
 */
#include "caption/fontfaces.h"
#include "compose/captionplacement.h"
#include "tests/compose/composerun.h"

#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Must equal the #ff00ff passed as --color and --shadow in compose; a pixel counts as caption only
// on an exact match.
const QRgb boxColour = qRgb(255, 0, 255);

// A black picture of this size, written as a lossless file.
QString blackPicture(const QTemporaryDir &folder, const QSize &size)
{
    // The black fill can never equal boxColour, so any magenta pixel in the output comes from the
    // caption.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // Files are named by size, so rows of the same size rewrite the same file with the same black
    // content.
    const QString path =
        folder.filePath(QStringLiteral("in-%1x%2.png").arg(size.width()).arg(size.height()));
    return picture.save(path) ? path : QString();
}

// Text and box share one colour, so the caption is a solid rectangle whose
// edges can be found in the written file.
QRect captionFoundIn(const QImage &image)
{
    // Uniting one-pixel rectangles gives the bounding box; it stays an empty QRect when no pixel
    // matches, which the outside-warning test relies on.
    QRect found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == boxColour)
                found |= QRect(x, y, 1, 1);
    return found;
}

QImage compose(const QTemporaryDir &folder, const QString &input, QStringList options,
               ComposeRun *run = nullptr)
{
    const QString output = folder.filePath(QStringLiteral("out.png"));
    // Removing the previous out.png keeps an earlier row's file from being read as this run's
    // output.
    QFile::remove(output);
    // Text and shadow both get the box colour, so any shadow pixels count toward the found
    // rectangle too.
    options << "--color"
            << "#ff00ff"
            << "--shadow"
            << "#ff00ff"
            << "-o" << output << input;
    const ComposeRun result = runComposeCommand(options);
    if (run)
        *run = result;
    // A non-zero status gives a null image; on success the file is converted to RGB32 so pixels
    // compare directly against qRgb values.
    return result.status == 0 ? QImage(output).convertToFormat(QImage::Format_RGB32) : QImage();
}

// Where a box edge stands against the picture's, from the gravity's word.
int distanceFromAnchor(const QString &gravity, const char *start, const char *end, int low,
                       int high, int extent)
{
    // Substring match, case ignored: NorthWest matches West for x and North for y, while North
    // matches neither West nor East, so its x is measured as centred.
    if (gravity.contains(QLatin1String(start), Qt::CaseInsensitive))
        return low;
    // The far edge is measured inward from the last pixel: a box ending at column 229 on a
    // 240-wide picture stands 240-1-229 = 10 away.
    if (gravity.contains(QLatin1String(end), Qt::CaseInsensitive))
        return extent - 1 - high;
    // Centred: how far the box's middle is from the picture's middle.
    return int(std::lround((low + high + 1) / 2.0 - extent / 2.0));
}

} // namespace

class TestCaptionPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Runs once before any row; every row writes into m_folder, so the folder must exist.
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
    }

    void readsImageMagicksGravityWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("known");
        QTest::addColumn<int>("gravity");
        QTest::newRow("NorthWest") << "NorthWest" << true << int(CaptionGravity::NorthWest);
        QTest::newRow("lower case") << "southeast" << true << int(CaptionGravity::SouthEast);
        // Surrounding spaces are trimmed and case is ignored, but only single words in
        // ImageMagick's spelling are accepted.
        QTest::newRow("upper case, spaces") << " CENTER " << true << int(CaptionGravity::Center);
        QTest::newRow("mixed") << "wEsT" << true << int(CaptionGravity::West);
        QTest::newRow("British spelling is not ImageMagick's") << "Centre" << false << 0;
        QTest::newRow("two words") << "north west" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
    }

    void readsImageMagicksGravityWords()
    {
        QFETCH(QString, word);
        QFETCH(bool, known);
        QFETCH(int, gravity);
        // No known row expects North, so a read that left the value untouched would fail.
        CaptionGravity read = CaptionGravity::North;
        QCOMPARE(readGravity(word, read), known);
        if (known)
            QCOMPARE(int(read), gravity);
    }

    // Each gravity with several offsets on pictures of several shapes: the box
    // edge named by the gravity stands at the offset from the picture's edge,
    // measured inward, within one pixel.
    void theBoxStandsAtTheOffsetFromItsEdge_data()
    {
        QTest::addColumn<QString>("gravity");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<QSize>("picture");
        const QStringList gravities = {"NorthWest", "North",     "NorthEast", "West",     "Center",
                                       "East",      "SouthWest", "South",     "SouthEast"};
        // Nine gravities, three offsets and three sizes give 81 rows; the odd sizes make centring
        // land on half pixels.
        for (const QString &gravity : gravities)
            for (const QPoint offset : {QPoint(0, 0), QPoint(7, 11), QPoint(20, 3)})
                for (const QSize picture : {QSize(240, 160), QSize(501, 333), QSize(97, 400)})
                    QTest::addRow("%s %+d%+d on %dx%d", qPrintable(gravity), offset.x(), offset.y(),
                                  picture.width(), picture.height())
                        << gravity << offset << picture;
    }

    void theBoxStandsAtTheOffsetFromItsEdge()
    {
        QFETCH(QString, gravity);
        QFETCH(QPoint, offset);
        QFETCH(QSize, picture);
        const QString input = blackPicture(m_folder, picture);

        const QImage written =
            compose(m_folder, input,
                    {"--text", "HHH", "--size", "14", "--gravity", gravity, "--at",
                     QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())});

        QCOMPARE(written.size(), picture);
        const QRect box = captionFoundIn(written);
        // A box over 10 pixels each way shows that the size 14 caption was drawn at all.
        QVERIFY(box.width() > 10 && box.height() > 10);
        const int x =
            distanceFromAnchor(gravity, "West", "East", box.left(), box.right(), picture.width());
        const int y = distanceFromAnchor(gravity, "North", "South", box.top(), box.bottom(),
                                         picture.height());
        // One pixel of slack allows for rounding when a box is centred on an odd size.
        QVERIFY2(std::abs(x - offset.x()) <= 1 && std::abs(y - offset.y()) <= 1,
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 stands %5,%6 from its edges")
                                .arg(box.x())
                                .arg(box.y())
                                .arg(box.width())
                                .arg(box.height())
                                .arg(x)
                                .arg(y)));
    }

    // Sizes and offsets are in the pixels of the picture after crop and resize.
    void sizeAndPlaceFollowTheOutputPicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSize>("output");
        QTest::addColumn<QPoint>("topLeft");
        QTest::addColumn<int>("boxHeight");
        // The box height follows --size as a share of the output height: 5% of 400 is 20, and
        // 12.5% of 160 is 20.
        QTest::newRow("5% of 400") << QSize(300, 400) << QStringList{"--size", "5%"}
                                   << QSize(300, 400) << QPoint(0, 0) << 20;
        QTest::newRow("10% of 1000") << QSize(200, 1000) << QStringList{"--size", "10%"}
                                     << QSize(200, 1000) << QPoint(0, 0) << 100;
        QTest::newRow("12.5% of 160") << QSize(640, 160) << QStringList{"--size", "12.5%"}
                                      << QSize(640, 160) << QPoint(0, 0) << 20;
        // 800x600 fitted into 400x400 becomes 400x300, and 10% of that 300 is 30, not 10% of 600.
        QTest::newRow("percent of the resized height")
            << QSize(800, 600) << QStringList{"--resize", "400x400", "--size", "10%"}
            << QSize(400, 300) << QPoint(0, 0) << 30;
        // The crop leaves 100x120, so 20% is 24, and the offset counts from the crop's corner, not
        // from the original picture's.
        QTest::newRow("offset in the cropped picture")
            << QSize(300, 300)
            << QStringList{"--crop", "100x120+150+100", "--at", "10,15", "--size", "20%"}
            << QSize(100, 120) << QPoint(10, 15) << 24;
        // The 200x200 cut shrinks to 100x100; 25% gives 25, and SouthEast with 0,0 puts the box's
        // bottom-right on pixel 99,99.
        QTest::newRow("crop, resize, then south-east")
            << QSize(500, 500)
            << QStringList{"--crop",    "200x200+0+0", "--resize", "100x100", "--gravity",
                           "SouthEast", "--at",        "0,0",      "--size",  "25%"}
            << QSize(100, 100) << QPoint(-1, -1) << 25;
    }

    void sizeAndPlaceFollowTheOutputPicture()
    {
        QFETCH(QSize, picture);
        QFETCH(QStringList, options);
        QFETCH(QSize, output);
        QFETCH(QPoint, topLeft); // (-1,-1): the box's bottom-right at the picture's
        QFETCH(int, boxHeight);

        const QImage written = compose(m_folder, blackPicture(m_folder, picture),
                                       QStringList{"--text", "HH"} << options);

        QCOMPARE(written.size(), output);
        const QRect box = captionFoundIn(written);
        // The height gets one pixel of slack, but the box's corner must match exactly.
        QVERIFY2(std::abs(box.height() - boxHeight) <= 1,
                 qPrintable(QString::number(box.height())));
        if (topLeft == QPoint(-1, -1))
            QCOMPARE(box.bottomRight(), QPoint(output.width() - 1, output.height() - 1));
        else
            QCOMPARE(box.topLeft(), topLeft);
    }

    void aCaptionWhollyOutsideIsWrittenWithAWarning_data()
    {
        QTest::addColumn<QStringList>("placement");
        QTest::addColumn<bool>("warned");
        // The picture is 200x160, so x 500 starts beyond the right edge.
        QTest::newRow("far right") << QStringList{"--at", "500,10"} << true;
        // From the south, moving 400 upward clears a picture only 160 high.
        QTest::newRow("above, from the south")
            << QStringList{"--gravity", "south", "--at", "0,400"} << true;
        QTest::newRow("left of the picture") << QStringList{"--at", "-300,0"} << true;
        // Starting at 180,150 on 200x160 leaves part of the box inside, so magenta pixels remain
        // and no warning is given.
        QTest::newRow("partly outside") << QStringList{"--at", "180,150"} << false;
        QTest::newRow("inside") << QStringList{"--gravity", "center"} << false;
    }

    void aCaptionWhollyOutsideIsWrittenWithAWarning()
    {
        QFETCH(QStringList, placement);
        QFETCH(bool, warned);
        ComposeRun run;

        const QImage written = compose(m_folder, blackPicture(m_folder, QSize(200, 160)),
                                       QStringList{"--text", "HHH"} << placement, &run);

        // The file is still written when the caption falls outside; on failure the error output is
        // shown.
        QVERIFY2(!written.isNull(), qPrintable(run.err));
        // The warning appears only for a wholly outside caption, and exactly then no magenta pixel
        // is found.
        QCOMPARE(run.err.contains(QStringLiteral("文字完全在图片之外")), warned);
        QCOMPARE(captionFoundIn(written).isEmpty(), warned);
    }

private:
    // Shared by all rows; its files stay until the test object is destroyed.
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestCaptionPlacement)
#include "tst_captionplacement.moc"
