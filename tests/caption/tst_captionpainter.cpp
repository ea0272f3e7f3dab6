#include "caption/captionpainter.h"
#include "caption/captionstyle.h"
#include "caption/fontfaces.h"

#include <QtTest>

namespace {

const QRgb background = qRgb(0, 0, 0);
const QRgb outline = qRgb(255, 0, 0);

struct Drawn
{
    QImage image;
    QRect touched; // what the painter says it changed
};

Drawn draw(const CaptionStyle &style, const QString &text = QStringLiteral("Velkin 欢迎"))
{
    Drawn drawn{QImage(240, 90, QImage::Format_RGB32), {}};
    drawn.image.fill(background);
    drawn.touched = paintCaptionText(drawn.image, QPoint(40, 20), text, style);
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

CaptionStyle withoutBox(qreal strokeWidth, bool italic = false)
{
    CaptionStyle style;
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
        QTest::newRow("plain") << 0.0 << false;
        QTest::newRow("outline 1") << 1.0 << false;
        QTest::newRow("outline 4, italic") << 4.0 << true;
        QTest::newRow("outline 9") << 9.0 << false;
    }

    void reportsEveryPixelItChanges()
    {
        QFETCH(qreal, strokeWidth);
        QFETCH(bool, italic);

        const Drawn drawn = draw(withoutBox(strokeWidth, italic));

        const QRect changed = changedPixels(drawn.image);
        QVERIFY(!changed.isEmpty());
        QVERIFY2(drawn.touched.contains(changed),
                 qPrintable(QStringLiteral("changed %1,%2 %3x%4 outside the reported area")
                                .arg(changed.x())
                                .arg(changed.y())
                                .arg(changed.width())
                                .arg(changed.height())));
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
        QCOMPARE(withBox.image.pixel(40, 20), QColor(Qt::blue).rgb());
        QCOMPARE(withBox.image.pixel(40 + box.width() - 1, 20 + box.height() - 1),
                 QColor(Qt::blue).rgb());
        QCOMPARE(without.image.pixel(40, 20), background);
        QVERIFY(changedPixels(without.image).width() > box.width() / 2);
    }
};

QTEST_MAIN(TestCaptionPainter)
#include "tst_captionpainter.moc"
