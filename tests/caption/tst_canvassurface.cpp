#include "caption/canvassurface.h"
#include "caption/caption.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "picture/gray.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QPoint>
#include <QRect>
#include <QTest>
#include <QVector>

#include <optional>

namespace {

// The change of the whole persistent image that the grey command makes.
void greyInPlace(CanvasSurface &canvas)
{
    QCOMPARE(canvas.turnGray(), PictureError::None);
}

struct Step
{
    char kind;      // 't' type text, 'p' press, 's' size, 'c' colour, 'w' whole-image change
    QString text;   // caption text after the step
    float x = 0.0f; // press point in twips, or the slider value
    float y = 0.0f;
};

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

namespace {

void addRedrawRows(bool putOff)
{
    const auto newRow = [putOff](const char *name) -> QTestData & {
        return QTest::addRow("%s%s", putOff ? "put off, " : "", name) << putOff;
    };
    const QString a = QStringLiteral("   Velkin  ");
    newRow("typing") << QVector<Step>{{'t', "V"}, {'t', "Ve"}, {'t', a}};
    newRow("press then shorter text")
        << QVector<Step>{{'t', a}, {'p', a, 1234.5f, 900.f}, {'t', "V"}};
    newRow("size down after big") << QVector<Step>{{'s', a, 40}, {'t', a}, {'s', a, 10}};
    newRow("colour change") << QVector<Step>{{'t', a}, {'c', a}, {'p', a, 30.f, 30.f}};
    newRow("whole change then redraw") << QVector<Step>{{'t', a}, {'w', a}, {'t', "欢迎"}};
    newRow("whole change twice") << QVector<Step>{{'w', a}, {'w', a}, {'p', "x", 2900.f, 2900.f}};
    newRow("press off the picture") << QVector<Step>{{'p', a, 99999.f, 10.f}, {'t', a}};
    newRow("italic overhang") << QVector<Step>{
        {'c', "fff"}, {'p', "fff", 1500.f, 1500.f}, {'t', "f"}};
    // Ink above the font's ascent is put back too.
    const QString marks = QStringLiteral("ǺÉ e\u0301\u0301\u0301");
    newRow("marks above the ascent")
        << QVector<Step>{{'p', marks, 1500.f, 1500.f}, {'t', "x"}, {'s', "x", 40}};
    // Of a caption of 1 MB only what the picture shows is drawn and put back.
    const QString megabyte = QStringLiteral("欢迎光临 Velkin ").repeated(52429);
    newRow("a 1 MB caption, moved, then a short one")
        << QVector<Step>{{'t', megabyte}, {'p', megabyte, 600.f, 1500.f}, {'t', a}};
}

} // namespace

class TestCanvasSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // Restoring only what changed must look exactly like restoring everything,
    // whether each caption is drawn at once or put off until the image is read.
    void partialClearEqualsFullClear_data()
    {
        QTest::addColumn<bool>("putOff");
        QTest::addColumn<QVector<Step>>("steps");
        for (const bool putOff : {false, true})
            addRedrawRows(putOff);
    }

    void partialClearEqualsFullClear()
    {
        QFETCH(bool, putOff);
        QFETCH(QVector<Step>, steps);
        const QImage picture = fixtures::noise(220, 180, 12345);
        CanvasSurface canvas;
        canvas.setPicture(picture);
        canvas.setPutOffRule([putOff] { return putOff; });
        Caption caption;

        for (const Step &step : steps) {
            caption.text = step.text;
            switch (step.kind) {
            case 'p':
                moveCaption(canvas, caption, step.x, step.y);
                break;
            case 's':
                caption.style.font.size = float(int(step.x));
                drawCaption(canvas, caption);
                break;
            case 'w':
                greyInPlace(canvas);
                break;
            case 'c':
                caption.style.textColor = Qt::yellow;
                caption.style.font.italic = true;
                drawCaption(canvas, caption);
                break;
            default:
                drawCaption(canvas, caption);
            }
        }
        if (steps.last().kind == 'w')
            return; // nothing redrawn since: covered by the next row's redraw
        const QImage partial = canvas.image().copy();

        // Against the picture as it came, not as the canvas gives it back now:
        // a pixel the restores missed would be in both.
        CanvasSurface fresh;
        fresh.setPicture(picture);
        drawCaption(fresh, caption);
        QCOMPARE(partial, fresh.image());
        QCOMPARE(canvas.picture(), picture);
    }

    // A caption put off leaves the pixels as they were and joins the content
    // at once; whatever reads or changes the image next draws it first, so
    // no reader ever sees the picture without the caption its content names.
    void aPutOffCaptionIsDrawnBeforeAnyReader_data()
    {
        QTest::addColumn<QString>("reader");
        for (const char *reader :
             {"image", "settle", "grey", "another picture", "a second caption drawn at once"})
            QTest::newRow(reader) << QString::fromLatin1(reader);
    }

    void aPutOffCaptionIsDrawnBeforeAnyReader()
    {
        QFETCH(QString, reader);
        const QImage picture = fixtures::noise(220, 180, 12345);
        Caption caption;
        caption.text = QStringLiteral("欢迎 Velkin");
        caption.position = {300, 300};
        CanvasSurface drawnAtOnce;
        drawnAtOnce.setPicture(picture);
        drawCaption(drawnAtOnce, caption);

        CanvasSurface canvas;
        canvas.setPicture(picture);
        bool putOff = true;
        canvas.setPutOffRule([&putOff] { return putOff; });
        QRect announced;
        int damaged = 0;
        canvas.setPutOffListener([&](const QRect &area) { announced |= area; });
        canvas.setDamageListener([&](const QRect &) { ++damaged; });
        drawCaption(canvas, caption);

        QCOMPARE(canvas.putOff().size(), size_t(1));
        QCOMPARE(canvas.content().steps, drawnAtOnce.content().steps);
        QCOMPARE(announced, canvas.putOff().front().area().intersected(picture.rect()));
        QCOMPARE(damaged, 0);
        QCOMPARE(canvas.picture(), picture);

        if (reader == QLatin1String("image")) {
            QCOMPARE(canvas.image(), drawnAtOnce.image());
        } else if (reader == QLatin1String("settle")) {
            QVERIFY(canvas.settle());
            QCOMPARE(canvas.content().steps, drawnAtOnce.content().steps);
        } else if (reader == QLatin1String("grey")) {
            QCOMPARE(canvas.turnGray(), PictureError::None);
            QCOMPARE(drawnAtOnce.turnGray(), PictureError::None);
        } else if (reader == QLatin1String("another picture")) {
            // The picture let go of keeps its caption for an undo.
            std::optional<SurfacePicture> letGo;
            canvas.setLetGoListener([&](SurfacePicture gone) { letGo = std::move(gone); });
            QVERIFY(canvas.setPicture(fixtures::noise(50, 40, 7)));
            QVERIFY(letGo);
            canvas.exchangePicture(std::move(*letGo));
        } else {
            putOff = false;
            QVERIFY(canvas.drawText(QStringLiteral("x"), caption.style, QPoint(5, 120)));
            QVERIFY(drawnAtOnce.drawText(QStringLiteral("x"), caption.style, QPoint(5, 120)));
        }
        QVERIFY(canvas.putOff().empty());
        QVERIFY(damaged > 0);
        QCOMPARE(canvas.image(), drawnAtOnce.image());
        QCOMPARE(canvas.picture(), picture);
    }

    // A restore drops what was put off without drawing it.
    void aRestoreDropsWhatWasPutOff()
    {
        const QImage picture = fixtures::noise(220, 180, 12345);
        CanvasSurface canvas;
        canvas.setPicture(picture);
        canvas.setPutOffRule([] { return true; });
        int damaged = 0;
        canvas.setDamageListener([&](const QRect &) { ++damaged; });
        Caption caption;
        caption.text = QStringLiteral("Velkin");
        drawCaption(canvas, caption);
        caption.text.clear();
        drawCaption(canvas, caption);

        QVERIFY(canvas.putOff().empty());
        QVERIFY(canvas.content().steps.isEmpty());
        QCOMPARE(damaged, 0);
        QCOMPARE(canvas.image(), picture);
    }

    void keystrokeKeepsThePixelMemory()
    {
        CanvasSurface canvas;
        canvas.setPicture(fixtures::noise(4000, 3000, 12345));
        Caption caption;
        caption.text = QStringLiteral("V");
        drawCaption(canvas, caption);
        const uchar *pixels = canvas.image().constBits();

        caption.position = {3000, 3000};
        for (const QString &text : {QStringLiteral("Ve"), QStringLiteral("Vel"), QString()}) {
            caption.text = text;
            drawCaption(canvas, caption);
        }
        greyInPlace(canvas);
        caption.text = QStringLiteral("Velkin");
        caption.position = {};
        drawCaption(canvas, caption);

        QCOMPARE(canvas.image().constBits(), pixels);
    }

    // The grey command greys what is shown in place; the picture is kept once,
    // so the colours must still come back with the next redraw.
    void greyThenRedrawBringsTheColourBack_data()
    {
        QTest::addColumn<bool>("shortOfMemory");
        QTest::newRow("grey") << false;
        QTest::newRow("grey refused, memory short") << true;
    }

    void greyThenRedrawBringsTheColourBack()
    {
        QFETCH(bool, shortOfMemory);
        const QImage colour = fixtures::noise(240, 160, 12345);
        CanvasSurface canvas;
        QVERIFY(canvas.setPicture(colour.copy()));
        Caption caption;
        caption.text = QStringLiteral("欢迎 Velkin");
        drawCaption(canvas, caption);
        const QImage captioned = canvas.image().copy();

        std::optional<SimulatedMemoryShortage> shortage;
        if (shortOfMemory)
            shortage.emplace(PictureStep::Grey);
        const PictureError greyed = canvas.turnGray();
        shortage.reset();

        QCOMPARE(greyed, shortOfMemory ? PictureError::OutOfMemory : PictureError::None);
        QImage expectedGrey = captioned.copy();
        if (!shortOfMemory)
            grayImage(expectedGrey);
        QCOMPARE(canvas.image(), expectedGrey);
        QCOMPARE(canvas.picture(), colour);

        caption.position = {600, 450};
        drawCaption(canvas, caption);
        CanvasSurface fresh;
        fresh.setPicture(colour);
        drawCaption(fresh, caption);
        QCOMPARE(canvas.image(), fresh.image());
        caption.text.clear();
        drawCaption(canvas, caption);
        QCOMPARE(canvas.image(), colour);
    }

    // Each step of the canvas that needs memory of its own refuses when it
    // cannot have it and leaves the canvas showing what it showed.
    void canvasStepsRefusedWhenMemoryIsShort_data()
    {
        QTest::addColumn<char>(
            "work"); // 'p' take a picture, 'd' draw a caption, 'g' give the picture
        QTest::newRow("taking a picture still shared with its sender") << 'p';
        QTest::newRow("keeping the pixels beneath a caption") << 'd';
        QTest::newRow("giving the picture without its caption") << 'g';
    }

    void canvasStepsRefusedWhenMemoryIsShort()
    {
        QFETCH(char, work);
        const QImage picture = fixtures::noise(60, 40, 12345);
        CanvasSurface canvas;
        QVERIFY(canvas.setPicture(picture.copy()));
        Caption caption;
        caption.text = QStringLiteral("Vel");
        drawCaption(canvas, caption);
        const QImage before = canvas.image().copy();
        const QImage shared = fixtures::noise(80, 50, 12345).mirrored();
        int damaged = 0;
        canvas.setDamageListener([&](const QRect &) { ++damaged; });

        {
            SimulatedMemoryShortage shortage(PictureStep::Canvas);
            if (work == 'p') {
                QVERIFY(!canvas.setPicture(shared));
            } else if (work == 'd') {
                QVERIFY(!canvas.drawText(QStringLiteral("kin"), caption.style, QPoint(20, 10)));
            } else {
                QVERIFY(canvas.picture().isNull());
            }
        }

        QCOMPARE(canvas.image(), before);
        QCOMPARE(damaged, 0);
        QCOMPARE(canvas.picture(), picture);
    }
};

QTEST_MAIN(TestCanvasSurface)
#include "tst_canvassurface.moc"
