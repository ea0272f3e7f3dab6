// The pictures the window shows are embedded under ":/". They are generated
// by resources/make-assets.sh and committed; these checks catch a picture
// that was regenerated wrong, dropped from the resource list, or replaced by
// one of the wrong kind, before a user sees a broken window.

#include "app/screenasset.h"

#include <QFile>
#include <QIODevice>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QTest>

#include <QColor>
#include <QImage>
#include <QImageReader>
#include <QSet>

#include <cmath>

namespace {

// Title-bar colour, compared against banners and badges with per-row tolerances.
const QColor barBlue(2, 134, 209);

// Largest of the three channel differences, alpha ignored. (255,0,0) against (250,3,0) gives 5.
int channelDistance(const QColor &a, const QColor &b)
{
    return std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                     std::abs(a.blue() - b.blue())});
}

// Integer mean over every pixel of area, bottom and right included, since QRect's bottom() is
// top+height-1. It truncates, so a mean of 133.9 becomes 133. area must be non-empty and inside
// the image, which pixelColours checks first.
QColor meanColour(const QImage &image, const QRect &area)
{
    qint64 r = 0, g = 0, b = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
        }
    }
    const qint64 n = qint64(area.width()) * area.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// Reads through QImageReader so its error text can be logged. A null image is returned for the
// caller to fail on.
QImage load(const QString &path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        qWarning("%s: %s", qPrintable(path), qPrintable(reader.errorString()));
    return image;
}

bool isWhite(QRgb p)
{
    // Allows 5 levels below 255 for palette or compression drift.
    return qRed(p) >= 250 && qGreen(p) >= 250 && qBlue(p) >= 250;
}

// White lettering after anti-aliasing: its thin strokes rarely reach pure white.
bool isLight(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200;
}

} // namespace

class TestAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatAndSize_data();
    void formatAndSize();
    void iconImages_data();
    void iconImages();
    void pixelColours_data();
    void pixelColours();
    void bannerStripHoldsEverything();
    void hintFitsItsWidth();
    void portraitIsAColourPhotograph();
};

void TestAssets::formatAndSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // 0 for true-colour pictures; otherwise the largest palette allowed.
    QTest::addColumn<int>("maxColours");

    // The largest palette allowed: 256 for banners, 16 for hints.
    QTest::newRow("banner") << ":/banner.gif" << QByteArray("gif") << QSize(500, 300) << 256;
    QTest::newRow("hint") << ":/hint.gif" << QByteArray("gif") << QSize(200, 30) << 16;
    QTest::newRow("English banner")
        << ":/banner-en.gif" << QByteArray("gif") << QSize(500, 300) << 256;
    QTest::newRow("English hint") << ":/hint-en.gif" << QByteArray("gif") << QSize(200, 30) << 16;
    QTest::newRow("portrait") << ":/portrait.jpg" << QByteArray("jpeg") << QSize(200, 200) << 0;
    for (int n = 1; n <= 4; ++n) {
        // Two-digit names, :/badge-01.jpg through :/badge-04.jpg.
        const QString path = QStringLiteral(":/badge-%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
        QTest::newRow(qPrintable(path)) << path << QByteArray("jpeg") << QSize(30, 30) << 0;
    }
    // The first image of the icon; the second is checked in iconImages().
    QTest::newRow("icon") << ":/morvane.ico" << QByteArray("ico") << QSize(32, 32) << 0;

    // The pictures drawn for screens scaled by 1.5 and 2: the same kind,
    // each side multiplied.
    const QList<std::tuple<QString, QByteArray, QSize, int>> scaled = {
        {":/banner.gif", "gif", {500, 300}, 256}, {":/banner-en.gif", "gif", {500, 300}, 256},
        {":/hint.gif", "gif", {200, 30}, 16},     {":/hint-en.gif", "gif", {200, 30}, 16},
        {":/badge-01.jpg", "jpeg", {30, 30}, 0},  {":/badge-02.jpg", "jpeg", {30, 30}, 0},
        {":/badge-03.jpg", "jpeg", {30, 30}, 0},  {":/badge-04.jpg", "jpeg", {30, 30}, 0}};
    // Each base asset gets a row at 1.5 and at 2. Sides are rounded, so the 200x30 hint at 1.5
    // expects 300x45 and a 30x30 badge expects 45x45.
    for (const auto &[path, format, size, colours] : scaled) {
        for (const qreal scale : {1.5, 2.0}) {
            const QString name = ScreenAsset::nameAt(path, scale);
            QTest::newRow(qPrintable(name))
                << name << format << (QSizeF(size) * scale).toSize() << colours;
        }
    }
}

void TestAssets::formatAndSize()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    QFETCH(int, maxColours);

    // Checked first, so a resource that is not embedded is named instead of failing on format.
    QVERIFY2(QFile::exists(path), qPrintable(path + " is not embedded"));
    QImageReader reader(path);
    // format() and size() come from the header before pixels are read, and the decoded image must
    // then agree with them.
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.size(), size);

    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
    if (maxColours > 0) {
        // Qt's GIF reader hands back true-colour pixels, so the palette is
        // read from the file's screen descriptor: flag bit 7 says a global
        // colour table follows, bits 0-2 give its size as 2^(n+1).
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // 13 bytes: the 6-byte signature plus the 7-byte logical screen descriptor, whose packed
        // flags sit at index 10.
        const QByteArray header = file.read(13);
        QCOMPARE(header.size(), 13);
        const auto flags = quint8(header.at(10));
        QVERIFY(flags & 0x80);
        // 2 << n equals 2^(n+1): bits 0-2 set to 7 give 256, set to 3 give 16.
        const int paletteSize = 2 << (flags & 0x07);
        QVERIFY2(paletteSize <= maxColours, qPrintable(QString::number(paletteSize)));

        // Counts distinct drawn colours. At least two rules out a blank picture, and no more than
        // the table can hold.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() >= 2 && colours.size() <= paletteSize,
                 qPrintable(QString::number(colours.size()) + " colours drawn"));
    }
}

void TestAssets::iconImages_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("side");

    QTest::newRow("32 px") << 0 << 32;
    QTest::newRow("16 px") << 1 << 16;
}

void TestAssets::iconImages()
{
    QFETCH(int, index);
    QFETCH(int, side);

    QImageReader reader(QStringLiteral(":/morvane.ico"));
    // Exactly two images: the 32-pixel one, then the 16-pixel one.
    QCOMPARE(reader.imageCount(), 2);
    // Skips to the wanted image: index 1 needs one jump.
    for (int i = 0; i < index; ++i)
        QVERIFY(reader.jumpToNextImage());
    // ARGB32 so qAlpha reads real transparency whatever format the ICO reader returns.
    const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(side, side));

    // Transparent around the round face.
    for (const QPoint corner :
         {QPoint(0, 0), QPoint(side - 1, 0), QPoint(0, side - 1), QPoint(side - 1, side - 1)})
        QCOMPARE(qAlpha(image.pixel(corner)), 0);

    // Yellow between the eyes and the mouth, black outline at the rim.
    const QRgb centre = image.pixel(side / 2, side / 2);
    QCOMPARE(qAlpha(centre), 255);
    QVERIFY2(qRed(centre) > 200 && qGreen(centre) > 150 && qBlue(centre) < 80,
             qPrintable(QColor(centre).name()));
    // Left edge at mid-height, where the round outline meets the border.
    const QRgb rim = image.pixel(0, side / 2);
    QCOMPARE(qAlpha(rim), 255);
    QVERIFY2(qRed(rim) < 60 && qGreen(rim) < 60 && qBlue(rim) < 60, qPrintable(QColor(rim).name()));
}

void TestAssets::pixelColours_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("tolerance");

    // GIF keeps the bar colour through its palette, JPEG only roughly.
    QTest::newRow("banner bar") << ":/banner.gif" << QRect(300, 18, 1, 1) << barBlue << 6;
    QTest::newRow("banner page") << ":/banner.gif" << QRect(250, 200, 1, 1) << QColor(Qt::white)
                                 << 2;
    QTest::newRow("hint background") << ":/hint.gif" << QRect(0, 0, 1, 1) << QColor(Qt::white) << 2;
    QTest::newRow("English banner bar")
        << ":/banner-en.gif" << QRect(300, 18, 1, 1) << barBlue << 6;
    QTest::newRow("English hint background")
        << ":/hint-en.gif" << QRect(0, 0, 1, 1) << QColor(Qt::white) << 2;
    for (int n = 1; n <= 4; ++n) {
        const QString path = QStringLiteral(":/badge-%1.jpg").arg(n, 2, 10, QLatin1Char('0'));
        // Badges average columns 1 to 4 and rows 12 to 18 to smooth JPEG noise, while the GIF rows
        // check single pixels.
        QTest::newRow(qPrintable(path + " left of the digits"))
            << path << QRect(1, 12, 4, 7) << barBlue << 16;
        QTest::newRow(qPrintable(path + " behind the corner"))
            << path << QRect(0, 0, 1, 1) << QColor(Qt::white) << 12;
    }
}

void TestAssets::pixelColours()
{
    QFETCH(QString, path);
    QFETCH(QRect, area);
    QFETCH(QColor, expected);
    QFETCH(int, tolerance);

    const QImage image = load(path);
    QVERIFY(!image.isNull());
    // Fails here rather than letting meanColour read outside the picture.
    QVERIFY(image.rect().contains(area));
    const QColor seen = meanColour(image, area);
    QVERIFY2(channelDistance(seen, expected) <= tolerance,
             qPrintable(
                 QStringLiteral("%1 is %2, expected %3").arg(path, seen.name(), expected.name())));
}

void TestAssets::bannerStripHoldsEverything()
{
    const QImage banner = load(QStringLiteral(":/banner.gif"));
    QCOMPARE(banner.size(), QSize(500, 300));
    // The strip spans (59,5) to (407,31) inclusive, and everything outside it must be white.
    const QRect strip(QPoint(59, 5), QPoint(407, 31));
    // Columns before 193 hold the logo, and from 193 to 407 the bar.
    const int barLeft = 193;

    int outsideNonWhite = 0, red = 0, whiteOnBar = 0, blueBeforeBar = 0;
    for (int y = 0; y < banner.height(); ++y) {
        for (int x = 0; x < banner.width(); ++x) {
            const QRgb p = banner.pixel(x, y);
            if (!strip.contains(x, y)) {
                outsideNonWhite += !isWhite(p);
            } else if (x < barLeft) {
                red += qRed(p) > 160 && qGreen(p) < 90 && qBlue(p) < 90;
                // No bar-blue pixel may appear left of barLeft, so the bar starts no earlier than
                // that column.
                blueBeforeBar += channelDistance(QColor(p), barBlue) <= 6;
            } else {
                // Uses the looser isLight test, since anti-aliased lettering on the bar rarely
                // reaches pure white.
                whiteOnBar += isLight(p);
            }
        }
    }
    QCOMPARE(outsideNonWhite, 0);
    // The red logo sits left of the bar and the bar carries white lettering.
    QVERIFY2(red > 150, qPrintable(QString::number(red)));
    QCOMPARE(blueBeforeBar, 0);
    QVERIFY2(whiteOnBar > 150, qPrintable(QString::number(whiteOnBar)));
}

void TestAssets::hintFitsItsWidth()
{
    const QImage hint = load(QStringLiteral(":/hint.gif"));
    QCOMPARE(hint.size(), QSize(200, 30));

    // left starts past the last column and right before the first, so each non-white pixel narrows
    // them. If there are none, right stays -1 and the width check fails.
    int left = hint.width(), right = -1, cyan = 0;
    for (int y = 0; y < hint.height(); ++y) {
        for (int x = 0; x < hint.width(); ++x) {
            const QRgb p = hint.pixel(x, y);
            if (isWhite(p))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            // Cyan here means blue exceeds red by more than 80 and green exceeds red by more than
            // 60.
            cyan += qBlue(p) > qRed(p) + 80 && qGreen(p) > qRed(p) + 60;
        }
    }
    // Nineteen characters drawn: lettering spans most of the line and
    // does not touch either edge, so nothing is cut off.
    QVERIFY2(left >= 1 && right <= hint.width() - 2,
             qPrintable(QStringLiteral("lettering spans x %1..%2").arg(left).arg(right)));
    QVERIFY2(right - left > 150, qPrintable(QStringLiteral("only %1 px wide").arg(right - left)));
    QVERIFY2(cyan > 150, qPrintable(QString::number(cyan)));
}

void TestAssets::portraitIsAColourPhotograph()
{
    const QImage portrait = load(QStringLiteral(":/portrait.jpg"));
    QCOMPARE(portrait.size(), QSize(200, 200));
    // allGray rules out a greyscale picture, and the deviation below rules out flat colour.
    QVERIFY(!portrait.allGray());

    double sum = 0, sumSquares = 0;
    for (int y = 0; y < portrait.height(); ++y) {
        for (int x = 0; x < portrait.width(); ++x) {
            // qGray weights the channels into one brightness level from 0 to 255.
            const double grey = qGray(portrait.pixel(x, y));
            sum += grey;
            sumSquares += grey * grey;
        }
    }
    const double n = double(portrait.width()) * portrait.height();
    const double mean = sum / n;
    // Population standard deviation of the grey level, computed as E[x²] − E[x]². A uniform fill
    // gives 0.
    const double deviation = std::sqrt(sumSquares / n - mean * mean);
    // A flat fill or a washed-out placeholder stays far below this.
    QVERIFY2(deviation > 35, qPrintable(QString::number(deviation)));
}

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
