#include "caption/captionpainter.h"
#include "caption/captionstyle.h"
#include "caption/fontfaces.h"

#include <QFontDatabase>
#include <QVector3D>
#include <QtTest>

Q_DECLARE_METATYPE(CaptionFont)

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

bool hasColourEmojiFace()
{
    return QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji"));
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
        QCOMPARE(captionPaintArea(captionAt, text, withoutBox(strokeWidth, italic, font))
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
            QSKIP("no colour emoji face installed: scripts/deps installs fonts-noto-color-emoji");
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
            QSKIP("no colour emoji face installed: scripts/deps installs fonts-noto-color-emoji");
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
};

QTEST_MAIN(TestCaptionPainter)
#include "tst_captionpainter.moc"
