/*
 * Checks the caption's pointer dragging and keyboard nudging against tables of expected positions.
 * Each drag row is a gesture string that play() feeds step by step into one CaptionDrag,
 * collecting the twip positions it reports and writing them back as pixels, so a row compares two
 * short strings. The nudge tests check nudgeStep's mapping of keys to pixel steps apart from
 * nudgeCaption, which applies a step in twips. Both drags and nudges work on the same 200 x 100
 * pixel picture.
 */
#include "caption/captiondrag.h"
#include "caption/captionnudge.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QTest>

// CaptionPosition must be a registered metatype for QTest::addColumn and QFETCH to carry it in the
// nudge rows.
Q_DECLARE_METATYPE(CaptionPosition)

namespace {

// Picture size in pixels, passed to every press and to nudgeCaption; drags are held within it and
// nudges stop at its edges.
const QSize picture(200, 100);

// Expects "x,y" with both numbers present, since at(1) is read unchecked; a part that is not a
// number reads as 0.
QPointF pointOf(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return {xy.at(0).toDouble(), xy.at(1).toDouble()};
}

// Plays a gesture written as "press 10,10; move 20,30; release 25,30" over a
// caption drawn in `box` and returns every point the caption is drawn at, in
// pixels: "10,10 20,30 25,30".
QString play(const QString &gesture, const QRect &box)
{
    CaptionDrag drag;
    QStringList drawn;
    // SkipEmptyParts lets a gesture be empty or end with ";"; each step must be a verb and a point
    // separated by one space.
    for (const QString &step : gesture.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = step.trimmed().split(QLatin1Char(' '));
        const QPointF at = pointOf(parts.at(1));
        // press, move and release return an empty optional when there is nothing new to draw, for
        // example a release at the point of the last move, so only real placements are recorded.
        std::optional<QPointF> twips;
        if (parts.at(0) == QLatin1String("press"))
            twips = drag.press(at, picture, box);
        else if (parts.at(0) == QLatin1String("move"))
            twips = drag.move(at);
        else
            twips = drag.release(at);
        // Twips are 15 to the pixel; dividing as doubles keeps fractions, so 306 twips print as
        // 20.4.
        if (twips)
            drawn << QStringLiteral("%1,%2").arg(twips->x() / 15).arg(twips->y() / 15);
    }
    return drawn.join(QLatin1Char(' '));
}

} // namespace

class TestCaptionDrag : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The caption's box is drawn at (100, 40), 60 x 20 pixels, unless a row
    // says otherwise; presses at (10, 10) are beside it.
    void captionFollowsThePointerWhileAButtonIsDown_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("drawn");
        QTest::addColumn<QRect>("box");
        // The box spans x 100..159 and y 40..59, so a press at x 160 or y 60 is beside it.
        const QRect box(100, 40, 60, 20);
        // A press beside the box places the caption's corner at once; a release at that same point
        // draws nothing new.
        QTest::newRow("press alone places the corner") << "press 10,10; release 10,10"
                                                       << "10,10" << box;
        QTest::newRow("drag, release where the last move was")
            << "press 10,10; move 20,30; move 40,50; release 40,50"
            << "10,10 20,30 40,50" << box;
        QTest::newRow("release elsewhere ends there") << "press 10,10; move 20,30; release 25,35"
                                                      << "10,10 20,30 25,35" << box;
        QTest::newRow("fractions of a pixel are kept")
            << "press 10,10; move 20.4,30.6; release 20.4,30.6"
            << "10,10 20.4,30.6" << box;
        QTest::newRow("back to the press point")
            << "press 10,10; move 20,20; move 10,10; release 10,10"
            << "10,10 20,20 10,10" << box;
        // Outside a grab the pointer is clamped to the picture: -30,50 becomes 0,50 and 260,140
        // becomes 200,100.
        QTest::newRow("held on the picture outside it")
            << "press 10,10; move -30,50; move 250,-5; release 260,140"
            << "10,10 0,50 200,0 200,100" << box;
        QTest::newRow("moves after the release are no drag")
            << "press 10,10; release 10,10; move 50,50"
            << "10,10" << box;
        QTest::newRow("moves before any press are no drag") << "move 50,50; release 60,60"
                                                            << "" << box;
        QTest::newRow("a second drag starts afresh")
            << "press 10,10; release 30,30; press 50,50; move 60,60; release 60,60"
            << "10,10 30,30 50,50 60,60" << box;
        // A press outside the picture reports nothing, yet the next move still drags.
        QTest::newRow("press beside the picture places nothing") << "press 250,50; release 250,50"
                                                                 << "" << box;
        QTest::newRow("drag from beside the picture comes onto it")
            << "press 250,50; move 180,50; release 180,60"
            << "180,50 180,60" << box;

        // A press inside the box reports nothing by itself; only a release with no move in between
        // puts the corner at the press point.
        QTest::newRow("grab without moving places the corner at the press")
            << "press 130,50; release 130,50"
            << "130,50" << box;
        // Pressing at 130,50 grabs the box 30,10 from its corner, so a move to 140,70 draws the
        // corner at 110,60 and the release at 150,70 draws it at 120,60.
        QTest::newRow("grab keeps the point held under the pointer")
            << "press 130,50; move 140,70; release 150,70"
            << "110,60 120,60" << box;
        QTest::newRow("grab moved back is drawn where it was")
            << "press 130,50; move 140,50; move 130,50; release 130,50"
            << "110,40 100,40" << box;
        QTest::newRow("grab keeps fractions of a pixel")
            << "press 130.5,50.25; move 140,60; release 140,60"
            << "109.5,49.75" << box;
        QTest::newRow("grab at the corner's own pixel") << "press 100,40; move 30,20; release 30,20"
                                                        << "30,20" << box;
        // The pointer is clamped to the picture before the grab offset is subtracted, so the
        // corner itself can leave it: -10,50 clamps to 0,50, and minus 30,10 that gives -30,40.
        QTest::newRow("grabbed caption goes partly past the top-left")
            << "press 130,50; move -10,50; release -10,-20"
            << "-30,40 -30,-10" << box;
        // 300,150 clamps to 200,100; minus the 30,10 offset that gives 170,90.
        QTest::newRow("grabbed caption goes partly past the bottom-right")
            << "press 130,50; move 300,150"
            << "170,90" << box;
        // A second press without a release starts a new drag.
        QTest::newRow("the box's right and bottom edges are beside it")
            << "press 160,50; move 170,50; press 130,60; move 140,70"
            << "160,50 170,50 130,60 140,70" << box;
        // The 400-pixel box runs past the 200-pixel picture, yet 190,50 still grabs it at offset
        // 90,10, so 150,50 gives 60,40.
        QTest::newRow("a long caption past the edge is grabbed where drawn")
            << "press 190,50; move 150,50; release 150,50"
            << "60,40" << QRect(100, 40, 400, 20);
        // An empty box contains no point, so the press counts as beside it.
        QTest::newRow("no text, nothing to grab") << "press 130,50; release 130,50"
                                                  << "130,50" << QRect(100, 40, 0, 0);
    }

    void captionFollowsThePointerWhileAButtonIsDown()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, drawn);
        QFETCH(QRect, box);

        QCOMPARE(play(gesture, box), drawn);
    }

    void arrowKeysNudge_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("step"); // (0, 0): no nudge
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("left") << int(Qt::Key_Left) << none << QPoint(-1, 0);
        QTest::newRow("right") << int(Qt::Key_Right) << none << QPoint(1, 0);
        QTest::newRow("up") << int(Qt::Key_Up) << none << QPoint(0, -1);
        QTest::newRow("down") << int(Qt::Key_Down) << none << QPoint(0, 1);
        QTest::newRow("shift+left")
            << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(-10, 0);
        QTest::newRow("shift+down")
            << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QPoint(0, 10);
        QTest::newRow("keypad right")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QPoint(1, 0);
        QTest::newRow("ctrl+right is no nudge")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << QPoint();
        QTest::newRow("alt+up is no nudge")
            << int(Qt::Key_Up) << Qt::KeyboardModifiers(Qt::AltModifier) << QPoint();
        QTest::newRow("page down is no nudge") << int(Qt::Key_PageDown) << none << QPoint();
        QTest::newRow("a letter is no nudge") << int(Qt::Key_A) << none << QPoint();
    }

    void arrowKeysNudge()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, step);

        const std::optional<QPoint> nudge = nudgeStep(key, modifiers);

        QCOMPARE(nudge.value_or(QPoint()), step);
        // "No nudge" must come only as an empty optional; a zero step is never returned as a
        // value.
        QCOMPARE(nudge.has_value(), !step.isNull());
    }

    // Positions in twips, 15 to the pixel, on a 200 x 100 pixel picture
    // (3000 x 1500 twips).
    void nudgeStopsAtThePicturesEdges_data()
    {
        QTest::addColumn<CaptionPosition>("from");
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<CaptionPosition>("to");
        QTest::newRow("one pixel right")
            << CaptionPosition{900, 300} << QPoint(1, 0) << CaptionPosition{915, 300};
        QTest::newRow("ten pixels up")
            << CaptionPosition{900, 300} << QPoint(0, -10) << CaptionPosition{900, 150};
        QTest::newRow("odd twips keep their offset")
            << CaptionPosition{1234, 7} << QPoint(-1, 1) << CaptionPosition{1219, 22};
        // 60 - 150 twips would be -90; the result stops at 0.
        QTest::newRow("stops at the left edge")
            << CaptionPosition{60, 0} << QPoint(-10, 0) << CaptionPosition{0, 0};
        QTest::newRow("stops at the bottom edge")
            << CaptionPosition{0, 1440} << QPoint(0, 10) << CaptionPosition{0, 1500};
        // A position already past an edge is not pulled in: a step further out leaves it as it is,
        // while a step back in moves it the full 15 twips, even though 3985 is still beyond 3000.
        QTest::newRow("beyond the right edge, not further")
            << CaptionPosition{4000, 0} << QPoint(10, 0) << CaptionPosition{4000, 0};
        QTest::newRow("beyond the right edge, back in")
            << CaptionPosition{4000, 0} << QPoint(-1, 0) << CaptionPosition{3985, 0};
        QTest::newRow("left of the picture, back in")
            << CaptionPosition{-100, 0} << QPoint(1, 0) << CaptionPosition{-85, 0};
    }

    void nudgeStopsAtThePicturesEdges()
    {
        QFETCH(CaptionPosition, from);
        QFETCH(QPoint, step);
        QFETCH(CaptionPosition, to);

        const CaptionPosition nudged = nudgeCaption(from, step, picture);

        QCOMPARE(nudged.x, to.x);
        QCOMPARE(nudged.y, to.y);
    }
};

QTEST_MAIN(TestCaptionDrag)
#include "tst_captiondrag.moc"
