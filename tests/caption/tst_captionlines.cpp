/*
 * Checks that multi-line captions are built from the one-line painter. The first test builds the
 * expected image by hand, filling one box sized to the widest line and the line count, then
 * painting each line bare with paintCaptionText at a shift set by the alignment, and compares it
 * pixel for pixel with paintCaptionLines. The second shows that text with no line break comes out
 * of paintCaptionLines exactly as paintCaptionText draws it.
 */
#include "caption/captionlines.h"
#include "caption/captionpainter.h"
#include "caption/fontfaces.h"

#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTest>

// Registered so that rows can carry the alignment through addColumn and QFETCH.
Q_DECLARE_METATYPE(LineAlignment)

namespace {

const QRgb background = qRgb(90, 90, 90);
const QPoint captionAt(30, 20);

CaptionStyle lineStyle()
{
    CaptionStyle style;
    style.font.size = 18;
    return style;
}

QImage blank()
{
    QImage image(360, 200, QImage::Format_RGB32);
    image.fill(background);
    return image;
}

} // namespace

class TestCaptionLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // Every line is what the window's one-line painter draws for it alone,
    // placed by the alignment, on one box around all of them.
    void eachLineIsTheWindowsCaption_data()
    {
        QTest::addColumn<LineAlignment>("alignment");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("boxShown");
        const QString three = QStringLiteral("第一行很长很长\n短\nmiddle");
        QTest::newRow("left") << LineAlignment::Left << three << true;
        QTest::newRow("centred") << LineAlignment::Centre << three << true;
        QTest::newRow("right") << LineAlignment::Right << three << true;
        QTest::newRow("right, no box") << LineAlignment::Right << three << false;
        // Each line is cut to what the image shows, as the one-line caption is.
        QTest::newRow("a line far past the edge")
            << LineAlignment::Left << QString(20000, QChar(0x957f)) + QStringLiteral("\n短")
            << true;
        QTest::newRow("CR LF and an empty line")
            << LineAlignment::Centre << QStringLiteral("Velkin\r\n\r\n欢迎") << true;
    }

    void eachLineIsTheWindowsCaption()
    {
        QFETCH(LineAlignment, alignment);
        QFETCH(QString, text);
        QFETCH(bool, boxShown);
        CaptionStyle style = lineStyle();
        style.boxShown = boxShown;
        // Splitting on "\n" and then dropping "\r" treats CR LF like LF; "\r\n\r\n" leaves an
        // empty middle line that still takes a row.
        QStringList lines = text.split('\n');
        for (QString &line : lines)
            line.remove('\r');
        // Every line takes the height of a one-character box, whatever its own glyphs.
        const int height = captionBoxSize(QStringLiteral("x"), style).height();
        int width = 0;
        for (const QString &line : lines)
            width = std::max(width, captionBoxSize(line, style).width());
        const QRect box(captionAt, QSize(width, height * int(lines.size())));
        QImage expected = blank();
        if (boxShown)
            QPainter(&expected).fillRect(box, style.boxColor);
        // The box is filled once for all lines above, so each line is painted without a box of its
        // own.
        CaptionStyle bare = style;
        bare.boxShown = false;
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            const int room = width - captionBoxSize(line, style).width();
            // With a widest line of 100 pixels and a line of 73, room is 27: Centre shifts by 13
            // after integer division, Right by 27.
            const int shift = alignment == LineAlignment::Left     ? 0
                              : alignment == LineAlignment::Centre ? room / 2
                                                                   : room;
            paintCaptionText(expected, captionAt + QPoint(shift, i * height), line, bare);
        }

        QImage painted = blank();
        const QRect touched = paintCaptionLines(painted, captionAt, text, style, alignment);

        QCOMPARE(captionLinesBoxSize(text, style), box.size());
        QCOMPARE(painted, expected);
        // The reported area may be larger, but it must cover the box as far as the box lies on the
        // image; the long row runs past the right edge.
        QVERIFY(touched.contains(box.intersected(painted.rect())));
    }

    // A text of one line, a typed "\n" included, is the window's caption itself.
    void oneLineIsPaintedAsTheWindowPaintsIt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("   Velkin  ");
        // A backslash followed by n is two typed characters, not a break, so this stays one line.
        QTest::newRow("backslash and n typed") << QStringLiteral("第一行\\n第二行");
    }

    void oneLineIsPaintedAsTheWindowPaintsIt()
    {
        QFETCH(QString, text);
        QImage window = blank();
        const QRect windowTouched = paintCaptionText(window, captionAt, text, lineStyle());
        QImage lines = blank();

        const QRect linesTouched =
            paintCaptionLines(lines, captionAt, text, lineStyle(), LineAlignment::Right);

        QCOMPARE(lines, window);
        QCOMPARE(linesTouched, windowTouched);
        QCOMPARE(captionLinesBoxSize(text, lineStyle()), captionBoxSize(text, lineStyle()));
    }
};

QTEST_MAIN(TestCaptionLines)
#include "tst_captionlines.moc"
