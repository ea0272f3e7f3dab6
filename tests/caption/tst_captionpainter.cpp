#include "caption/captionpainter.h"
#include "caption/captionstyle.h"
#include "caption/fontfaces.h"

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
};

QTEST_MAIN(TestCaptionPainter)
#include "tst_captionpainter.moc"
