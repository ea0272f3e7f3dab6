#include "caption/captiondrag.h"
#include "caption/captionnudge.h"

#include <QtTest>

Q_DECLARE_METATYPE(CaptionPosition)

namespace {

const QSize picture(200, 100);

QPointF pointOf(const QString &text)
{
    const QStringList xy = text.split(QLatin1Char(','));
    return {xy.at(0).toDouble(), xy.at(1).toDouble()};
}

// Plays a gesture written as "press 10,10; move 20,30; release 25,30" and
// returns every point the caption is drawn at, in pixels: "20,30 25,30".
QString play(const QString &gesture)
{
    CaptionDrag drag;
    QStringList drawn;
    for (const QString &step : gesture.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = step.trimmed().split(QLatin1Char(' '));
        const QPointF at = pointOf(parts.at(1));
        std::optional<QPointF> twips;
        if (parts.at(0) == QLatin1String("press"))
            drag.press(at);
        else if (parts.at(0) == QLatin1String("move"))
            twips = drag.move(at, picture);
        else
            twips = drag.release(at, picture);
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
    void captionFollowsThePointerWhileAButtonIsDown_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("drawn");
        QTest::newRow("press alone draws nothing more") << "press 10,10; release 10,10"
                                                        << "";
        QTest::newRow("drag, release where the last move was")
            << "press 10,10; move 20,30; move 40,50; release 40,50"
            << "20,30 40,50";
        QTest::newRow("release elsewhere ends there") << "press 10,10; move 20,30; release 25,35"
                                                      << "20,30 25,35";
        QTest::newRow("fractions of a pixel are kept")
            << "press 10,10; move 20.4,30.6; release 20.4,30.6"
            << "20.4,30.6";
        QTest::newRow("back to the press point")
            << "press 10,10; move 20,20; move 10,10; release 10,10"
            << "20,20 10,10";
        QTest::newRow("held on the picture outside it")
            << "press 10,10; move -30,50; move 250,-5; release 260,140"
            << "0,50 200,0 200,100";
        QTest::newRow("moves after the release are no drag")
            << "press 10,10; release 10,10; move 50,50"
            << "";
        QTest::newRow("moves before any press are no drag") << "move 50,50; release 60,60"
                                                            << "";
        QTest::newRow("a second drag starts afresh")
            << "press 10,10; release 30,30; press 50,50; move 60,60; release 60,60"
            << "30,30 60,60";
    }

    void captionFollowsThePointerWhileAButtonIsDown()
    {
        QFETCH(QString, gesture);
        QFETCH(QString, drawn);

        QCOMPARE(play(gesture), drawn);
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
        QTest::newRow("stops at the left edge")
            << CaptionPosition{60, 0} << QPoint(-10, 0) << CaptionPosition{0, 0};
        QTest::newRow("stops at the bottom edge")
            << CaptionPosition{0, 1440} << QPoint(0, 10) << CaptionPosition{0, 1500};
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
