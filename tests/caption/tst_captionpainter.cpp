#include "caption/captionpainter.h"
#include "caption/captionstyle.h"
#include "caption/fontfaces.h"

#include <QFontDatabase>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QVector3D>

#include <algorithm>
#include <cstdlib>

Q_DECLARE_METATYPE(CaptionFont)
Q_DECLARE_METATYPE(CaptionStyle)

namespace {

const QRgb background = qRgb(0, 0, 0);
const QRgb outline = qRgb(255, 0, 0);
// Room above the caption for marks that reach past the font's ascent.
const QPoint captionAt(40, 40);

struct Drawn
{
    QImage image;
    QRect touched; // what the painter says it changed
};

Drawn draw(const CaptionStyle &style, const QString &text = QStringLiteral("Velkin 欢迎"))
{
    Drawn drawn{QImage(320, 160, QImage::Format_RGB32), {}};
    drawn.image.fill(background);
    drawn.touched = paintCaptionText(drawn.image, captionAt, text, style);
    return drawn;
}

QRect changedPixels(const QImage &image)
{
    QRect changed;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// Pixels where the outline colour clearly dominates.
int outlinePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            count += c.red() > 120 && c.green() < 60 && c.blue() < 60;
        }
    return count;
}

// Pixels well away from every mix of the text and box colours, which is all
// antialiased text on a box can show: the colours of a colour emoji.
int pixelsOfOtherColours(const QImage &image, const QRect &area, const CaptionStyle &style)
{
    const QVector3D text(style.textColor.red(), style.textColor.green(), style.textColor.blue());
    const QVector3D box(style.boxColor.red(), style.boxColor.green(), style.boxColor.blue());
    const QVector3D along = (box - text).normalized();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const QVector3D offset = QVector3D(c.red(), c.green(), c.blue()) - text;
            count += (offset - along * QVector3D::dotProduct(offset, along)).length() > 80.0f;
        }
    return count;
}

// The first and last rows with ink between two columns.
std::pair<int, int> inkedRows(const QImage &image, int fromX, int toX)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = fromX; x < toX; ++x)
            if (image.pixel(x, y) != background) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

// The colour emoji face the captions draw emoji with, and why a test that
// needs it is skipped without it.
#ifdef Q_OS_WIN
const QString colourEmojiFace = QStringLiteral("Segoe UI Emoji");
constexpr char noColourEmojiFace[] = "Windows' colour emoji face (Segoe UI Emoji) is not installed";
#else
const QString colourEmojiFace = QStringLiteral("Noto Color Emoji");
constexpr char noColourEmojiFace[] =
    "no colour emoji face installed: scripts/deps installs fonts-noto-color-emoji";
#endif

bool hasColourEmojiFace()
{
    return QFontDatabase::families().contains(colourEmojiFace);
}

// Where the long texts below are drawn on a narrow image.
const QSize narrowImage(200, 90);
const QPoint longCaptionAt(20, 30);
// Past their first 160 characters (over 1000 pixels in any face and size
// used below) nothing of these texts can reach the narrow image.
constexpr qsizetype reachingCharacters = 160;

// The text's start drawn whole, on an image wide enough for all of it and
// any outline or overhang, then cut to the narrow image: what the whole text
// shows there.
QImage drawnWhole(const QString &text, const CaptionStyle &style)
{
    const QString start = text.left(reachingCharacters);
    const int width = longCaptionAt.x() + captionBoxSize(start, style).width() + 200;
    QImage wide(width, narrowImage.height(), QImage::Format_RGB32);
    wide.fill(background);
    paintCaptionText(wide, longCaptionAt, start, style);
    return wide.copy(QRect(QPoint(), narrowImage));
}

// The largest difference of any colour channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)),
                                std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

// Letters of one script from `first` on, cycling through `count` of them,
// with a space after every seventh.
QString lettersFrom(char32_t first, int count, qsizetype length)
{
    QString text;
    for (qsizetype i = 0; text.size() < length; ++i) {
        const char32_t letter = first + char32_t(i % count);
        text += QString::fromUcs4(&letter, 1);
        if (i % 7 == 6)
            text += QLatin1Char(' ');
    }
    return text;
}

CaptionStyle withoutBox(qreal strokeWidth, bool italic = false, const CaptionFont &font = {})
{
    CaptionStyle style;
    if (!font.name.isEmpty())
        style.font = font;
    style.boxShown = false;
    style.font.italic = italic;
    if (strokeWidth > 0) {
        style.strokeColor = outline;
        style.strokeWidth = strokeWidth;
    }
    return style;
}

} // namespace

class TestCaptionPainter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // The canvas restores only what the painter reports, so every changed
    // pixel must lie inside it, outline and italic overhang included.
    void reportsEveryPixelItChanges_data()
    {
        QTest::addColumn<qreal>("strokeWidth");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<CaptionFont>("font"); // empty: the start-up font
        QTest::addColumn<QString>("text");
        const QString mixed = QStringLiteral("Velkin 欢迎");
        // Marks that stand above capitals or on each other reach past the
        // line's ascent; so do the tops of some CJK glyphs at small sizes.
        const QString accents = QStringLiteral("ǺÅÉ Ỗ");
        const QString stacked = QStringLiteral("e\u0301\u0301\u0301\u0301");
        QTest::newRow("plain") << 0.0 << false << CaptionFont{} << mixed;
        QTest::newRow("outline 1") << 1.0 << false << CaptionFont{} << mixed;
        QTest::newRow("outline 4, italic") << 4.0 << true << CaptionFont{} << mixed;
        QTest::newRow("outline 9") << 9.0 << false << CaptionFont{} << mixed;
        QTest::newRow("accented capitals") << 0.0 << false << CaptionFont{} << accents;
        QTest::newRow("accented capitals, serif, italic")
            << 0.0 << true << CaptionFont{"DejaVu Serif", 26.0f} << accents;
        QTest::newRow("stacked marks")
            << 0.0 << false << CaptionFont{"DejaVu Sans", 30.0f} << stacked;
        QTest::newRow("stacked marks, outline 3")
            << 3.0 << false << CaptionFont{"DejaVu Serif", 30.0f} << stacked;
        // The Chinese glyphs come from another face, taller than this one's ascent.
        QTest::newRow("Chinese in a small Latin face")
            << 0.0 << false << CaptionFont{"DejaVu Serif", 8.0f} << mixed;
        // A colour emoji is a bitmap: no outline tells how far it reaches.
        QTest::newRow("emoji in a small Latin face")
            << 0.0 << false << CaptionFont{"DejaVu Serif", 8.0f} << QStringLiteral("Velkin 😀🎉");
        // Qt draws the face's "missing glyph" box; nothing is left out.
        QTest::newRow("a character no face has, outline 2")
            << 2.0 << false << CaptionFont{} << QString::fromUcs4(U"\U000F0000");
        QTest::newRow("emoji, outline 3")
            << 3.0 << false << CaptionFont{} << QStringLiteral("欢迎 😀🎉");
    }

    void reportsEveryPixelItChanges()
    {
        QFETCH(qreal, strokeWidth);
        QFETCH(bool, italic);
        QFETCH(CaptionFont, font);
        QFETCH(QString, text);

        const Drawn drawn = draw(withoutBox(strokeWidth, italic, font), text);

        const QRect changed = changedPixels(drawn.image);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(drawn.touched.contains(changed),
                 qPrintable(QStringLiteral("changed %1,%2 %3x%4 outside the reported area")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
        // The canvas sets aside what the painter will touch before it paints.
        QCOMPARE(
            CaptionText(captionAt, text, withoutBox(strokeWidth, italic, font), drawn.image.width())
                .area()
                .intersected(drawn.image.rect()),
            drawn.touched);
    }

    void anOutlineGrowsWithItsWidth()
    {
        const int none = outlinePixels(draw(withoutBox(0)).image);
        const int thin = outlinePixels(draw(withoutBox(1)).image);
        const int thick = outlinePixels(draw(withoutBox(4)).image);

        QCOMPARE(none, 0);
        QVERIFY2(thin > 50, qPrintable(QString::number(thin)));
        QVERIFY2(thick > thin * 2, qPrintable(QStringLiteral("%1 vs %2").arg(thick).arg(thin)));
    }

    void withoutTheBoxOnlyTheGlyphsAreDrawn()
    {
        CaptionStyle boxed;
        const Drawn withBox = draw(boxed);
        const Drawn without = draw(withoutBox(0));
        const QSize box = captionBoxSize(QStringLiteral("Velkin 欢迎"), boxed);

        // The box fills its whole rectangle in its colour; without it the
        // rectangle's corner keeps the background.
        QCOMPARE(withBox.image.pixel(captionAt), QColor(Qt::blue).rgb());
        QCOMPARE(withBox.image.pixel(captionAt + QPoint(box.width() - 1, box.height() - 1)),
                 QColor(Qt::blue).rgb());
        QCOMPARE(without.image.pixel(captionAt), background);
        QVERIFY(changedPixels(without.image).width() > box.width() / 2);
    }

    // Emoji come from the colour face, outline or not, on the box or without
    // it. Tracing the outline must not spoil the face for the next drawing:
    // each caption is drawn twice, as a redraw does.
    void emojiAreDrawnInColour_data()
    {
        QTest::addColumn<bool>("boxShown");
        QTest::addColumn<qreal>("strokeWidth");
        QTest::newRow("on the box") << true << 0.0;
        QTest::newRow("on the box, outlined") << true << 3.0;
        QTest::newRow("without the box, outlined") << false << 2.0;
    }

    void emojiAreDrawnInColour()
    {
        QFETCH(bool, boxShown);
        QFETCH(qreal, strokeWidth);
        if (!hasColourEmojiFace())
            QSKIP(noColourEmojiFace);
        CaptionStyle style = withoutBox(strokeWidth);
        style.boxShown = boxShown;
        // Without the box the black background stands in for its colour. The
        // outline is a mix of the text and box colours, so that only emoji
        // can bring any other colour.
        if (!boxShown)
            style.boxColor = QColor(background);
        style.strokeColor = QColor((style.textColor.red() + style.boxColor.red()) / 2,
                                   (style.textColor.green() + style.boxColor.green()) / 2,
                                   (style.textColor.blue() + style.boxColor.blue()) / 2);
        const QString text = QStringLiteral("欢迎 😀 Hi");

        const QString withoutEmojiText = QStringLiteral("欢迎 Hi");
        // Around the box lies the black background, of neither colour.
        const auto measured = [&](const QString &drawn) {
            return boxShown ? QRect(captionAt, captionBoxSize(drawn, style))
                            : QRect(0, 0, 320, 160);
        };

        const Drawn first = draw(style, text);
        const Drawn again = draw(style, text);
        const Drawn withoutEmoji = draw(style, withoutEmojiText);

        QCOMPARE(pixelsOfOtherColours(withoutEmoji.image, measured(withoutEmojiText), style), 0);
        const int coloured = pixelsOfOtherColours(first.image, measured(text), style);
        QVERIFY2(coloured > 100, qPrintable(QStringLiteral("%1 pixels in colour").arg(coloured)));
        QCOMPARE(again.image, first.image);
        QVERIFY(first.touched.contains(changedPixels(first.image)));
    }

    // Chinese, Latin and emoji come from three faces; each part of a mixed
    // caption stands as high as it does alone.
    void mixedScriptsKeepOneBaseline()
    {
        if (!hasColourEmojiFace())
            QSKIP(noColourEmojiFace);
        const CaptionStyle style = withoutBox(0);
        const QStringList parts = {QStringLiteral("汉"), QStringLiteral("Ag"), QStringLiteral("😀")};
        const Drawn mixed = draw(style, parts.join(QString()));

        int left = captionAt.x();
        for (const QString &part : parts) {
            const int width = captionBoxSize(part, style).width();
            const Drawn alone = draw(style, part);
            // A column in from each side: the neighbours' antialiasing may reach over.
            QCOMPARE(inkedRows(mixed.image, left + 1, left + width - 1),
                     inkedRows(alone.image, captionAt.x() + 1, captionAt.x() + width - 1));
            left += width;
        }
    }

    // A text that runs past the image's right edge is laid out only a
    // little beyond it, yet the image shows exactly what the whole text
    // shows there. Text Qt may lay out right to left, and text with no
    // letter to settle its direction before the cut, are laid out whole.
    void aLongTextShowsWhatTheWholeTextShows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<CaptionStyle>("style");
        QTest::addColumn<bool>("laidOutInPart");
        const CaptionStyle startUp;
        const CaptionStyle outlined = withoutBox(3, true);
        const CaptionStyle marksFace = withoutBox(0, false, CaptionFont{"DejaVu Sans", 30.0f});
        const QString phrase = QStringLiteral("欢迎光临 Velkin ");
        const QString hebrew = lettersFrom(0x05d0, 27, 150);

        QTest::newRow("1 MB of Chinese") << lettersFrom(0x4e00, 2000, 349525) << startUp << true;
        QTest::newRow("1 MB of Chinese and Latin, italic, outline 3")
            << phrase.repeated(52429) << outlined << true;
        QTest::newRow("stacked marks")
            << QStringLiteral("e\u0301\u0301a\u0308 ").repeated(25) << marksFace << true;
        QTest::newRow("beyond the basic plane")
            << QStringLiteral("\U00020000a\U0001F600b").repeated(25) << startUp << true;
        QTest::newRow("Hebrew only past the edge")
            << QStringLiteral("Velkin ").repeated(12) + hebrew.left(70) << outlined << true;
        // One right-to-left run from the image into what a cut would drop:
        // its last letter shows first.
        QTest::newRow("Hebrew across the edge")
            << QStringLiteral("Velkin ") + hebrew << startUp << false;
        // Qt lays the outline out right to left from the first strong letter.
        QTest::newRow("digits until Hebrew, outline 3")
            << QStringLiteral("1 2 3 ").repeated(15) + hebrew.left(60) << outlined << false;
    }

    void aLongTextShowsWhatTheWholeTextShows()
    {
        QFETCH(QString, text);
        QFETCH(CaptionStyle, style);
        QFETCH(bool, laidOutInPart);
        QImage narrow(narrowImage, QImage::Format_RGB32);
        narrow.fill(background);

        const QRect touched = paintCaptionText(narrow, longCaptionAt, text, style);

        // Outlined too: an outline no longer moves with what was drawn before it.
        QCOMPARE(largestDifference(narrow, drawnWhole(text, style)), 0);
        QVERIFY(touched.contains(changedPixels(narrow)));
        const QRect area = CaptionText(longCaptionAt, text, style, narrow.width()).area();
        const QSize box = captionBoxSize(text.left(reachingCharacters), style);
        const bool inPart = area.right() < longCaptionAt.x() + box.width() - 1;
        QCOMPARE(inPart, laidOutInPart);
    }

    // A box cut with its text still reaches the image's right edge, and the
    // area set aside for it reaches no further than a few lines past it.
    void aLongCaptionsBoxReachesTheImageEdge()
    {
        const CaptionStyle startUp;
        const QString text = QStringLiteral("Velkin ").repeated(150000);
        QImage narrow(narrowImage, QImage::Format_RGB32);
        narrow.fill(background);

        const QRect touched = paintCaptionText(narrow, longCaptionAt, text, startUp);

        const int lineHeight = captionBoxSize(text.left(1), startUp).height();
        const QRgb boxColor = startUp.boxColor.rgb();
        QCOMPARE(narrow.pixel(narrow.width() - 1, longCaptionAt.y()), boxColor);
        QCOMPARE(narrow.pixel(narrow.width() - 1, longCaptionAt.y() + lineHeight - 1), boxColor);
        QCOMPARE(narrow.pixel(narrow.width() - 1, longCaptionAt.y() + lineHeight + 1), background);
        QCOMPARE(touched.right(), narrow.width() - 1);
        const QRect area = CaptionText(longCaptionAt, text, startUp, narrow.width()).area();
        QVERIFY2(area.right() < narrow.width() + 8 * lineHeight,
                 qPrintable(QString::number(area.right())));
    }
};

QTEST_MAIN(TestCaptionPainter)
#include "tst_captionpainter.moc"
