#include "caption/canvassurface.h"
#include "caption/captionnudge.h"
#include "caption/captionredraw.h"
#include "caption/edithistory.h"
#include "caption/fontfaces.h"
#include "picture/picturememory.h"

#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QTest>
#include <QVector>

#include <optional>

namespace {

QImage noisyPicture(QSize size, quint32 seed)
{
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            seed = seed * 1103515245u + 12345u;
            row[x] = 0xff000000u | (seed >> 8);
        }
    }
    return picture;
}

// What the window does with the caption functions, the canvas surface and
// the history, without a window: each command changes the caption and the
// canvas and records the step; undo and redo put the caption and the slider
// back as the window does.
struct Session
{
    explicit Session(QSize size = {220, 160}, const QString &text = QStringLiteral("   Velkin  "),
                     EditHistory::Limits limits = EditHistory::Limits())
        : history(limits)
    {
        surface.setLetGoListener(
            [this](SurfacePicture picture) { history.keepPicture(std::move(picture)); });
        surface.setPicture(noisyPicture(size, 1));
        caption.text = text;
        drawCaption(surface, caption);
        history.reset(state());
    }

    EditState state() const
    {
        return {caption, slider, surface.content(), surface.image().sizeInBytes()};
    }
    void record(EditKind kind) { history.record(state(), kind); }

    void type(const QString &text)
    {
        for (qsizetype length = 1; length <= text.size(); ++length) {
            caption.text = text.left(length);
            drawCaption(surface, caption);
            record(EditKind::Typing);
        }
    }
    void press(float x, float y)
    {
        history.endMerge();
        moveCaption(surface, caption, x, y);
        record(EditKind::Place);
    }
    void drag(QPointF from, QPointF to)
    {
        press(float(from.x()), float(from.y()));
        const QPointF middle = (from + to) / 2;
        moveCaption(surface, caption, float(middle.x()), float(middle.y()));
        moveCaption(surface, caption, float(to.x()), float(to.y()));
        record(EditKind::Drag);
    }
    void nudge(QPoint step)
    {
        caption.position = nudgeCaption(caption.position, step, surface.image().size());
        drawCaption(surface, caption);
        record(EditKind::Nudge);
    }
    void size(int points)
    {
        slider = points;
        caption.style.font.size = float(points);
        drawCaption(surface, caption);
        record(EditKind::Size);
    }
    template <typename Change> void restyle(Change change)
    {
        change(caption.style);
        drawCaption(surface, caption);
        record(EditKind::Style);
    }
    bool gray()
    {
        if (surface.turnGray() != PictureError::None)
            return false;
        record(EditKind::Gray);
        return true;
    }
    void open(const QImage &picture)
    {
        if (surface.setPicture(picture))
            record(EditKind::Picture);
    }

    EditHistory::Outcome undo() { return follow(history.undo(surface, swap())); }
    EditHistory::Outcome redo() { return follow(history.redo(surface, swap())); }

    EditHistory::PictureSwap swap()
    {
        return
            [this](SurfacePicture picture) { return surface.exchangePicture(std::move(picture)); };
    }
    EditHistory::Outcome follow(EditHistory::Outcome outcome)
    {
        if (outcome == EditHistory::Outcome::Done) {
            caption = history.current().caption;
            slider = history.current().sizeSlider;
        }
        return outcome;
    }

    // The canvas as shown, with its own pixels.
    QImage shown() const { return surface.image().copy(); }

    EditHistory history;
    CanvasSurface surface;
    Caption caption;
    int slider = 20;
};

// The kinds of step, each as the window makes it.
enum Step {
    Typing,
    Press,
    Drag,
    Nudge,
    Font,
    TextColor,
    BoxColor,
    Size,
    Gray,
    Open,
    Crop,
};

void apply(Session &session, int step)
{
    switch (Step(step)) {
    case Typing:
        session.type(QStringLiteral(" 欢迎"));
        break;
    case Press:
        session.press(1234.5f, 901.5f); // fractions of a twip: drawn there, stored rounded
        break;
    case Drag:
        session.drag({300.0f, 300.0f}, {1507.5f, 1522.5f});
        break;
    case Nudge:
        session.nudge({-10, 1});
        break;
    case Font:
        session.restyle([](CaptionStyle &style) {
            style.font = {QStringLiteral("Noto Serif CJK SC"), 27.5f, true, true, true, false};
        });
        break;
    case TextColor:
        session.restyle([](CaptionStyle &style) { style.textColor = QColor(250, 200, 0); });
        break;
    case BoxColor:
        session.restyle([](CaptionStyle &style) { style.boxColor = QColor(0, 120, 40); });
        break;
    case Size:
        session.size(33);
        break;
    case Gray:
        QVERIFY(session.gray());
        break;
    case Open:
        session.open(noisyPicture({180, 240}, 2));
        break;
    case Crop:
        session.open(session.surface.picture().copy(20, 30, 64, 64));
        break;
    }
}

struct Seen
{
    QImage image;
    EditState state;
};

Seen seen(const Session &session)
{
    return {session.shown(), session.state()};
}

void compareSeen(const Session &session, const Seen &expected)
{
    QCOMPARE(session.shown(), expected.image);
    QVERIFY(session.state() == expected.state);
    QVERIFY(session.history.current() == expected.state);
}

} // namespace

Q_DECLARE_METATYPE(QVector<int>)
Q_DECLARE_METATYPE(PictureStep)

class TestEditHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // Each kind of step, after what makes it interesting: undo shows exactly
    // what was there before it (pixels, caption, slider, how the image was
    // made), redo exactly what it made, and again.
    void everyStepUndoesAndRedoes_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<int>("step");
        QTest::newRow("typing") << QVector<int>{} << int(Typing);
        QTest::newRow("press") << QVector<int>{Nudge} << int(Press);
        QTest::newRow("drag") << QVector<int>{Press} << int(Drag);
        QTest::newRow("nudge") << QVector<int>{Press} << int(Nudge);
        QTest::newRow("font") << QVector<int>{Press} << int(Font);
        QTest::newRow("text colour") << QVector<int>{Font} << int(TextColor);
        QTest::newRow("box colour") << QVector<int>{} << int(BoxColor);
        QTest::newRow("size") << QVector<int>{Font} << int(Size);
        QTest::newRow("grey") << QVector<int>{Press} << int(Gray);
        QTest::newRow("typing after grey") << QVector<int>{Press, Gray} << int(Typing);
        QTest::newRow("press after grey") << QVector<int>{Gray} << int(Press);
        QTest::newRow("open") << QVector<int>{Press, Typing} << int(Open);
        QTest::newRow("open over grey") << QVector<int>{Press, Gray} << int(Open);
        QTest::newRow("crop") << QVector<int>{Open, Press} << int(Crop);
        QTest::newRow("press on an opened picture") << QVector<int>{Gray, Open} << int(Press);
        QTest::newRow("grey on a cut-out") << QVector<int>{Crop, Typing} << int(Gray);
    }

    void everyStepUndoesAndRedoes()
    {
        QFETCH(QVector<int>, before);
        QFETCH(int, step);
        Session session;
        for (int earlier : before)
            apply(session, earlier);
        const Seen start = seen(session);
        const int steps = session.history.undoSteps();

        apply(session, step);
        const Seen done = seen(session);
        QVERIFY(done.image != start.image);
        QCOMPARE(session.history.undoSteps(), steps + 1);

        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        compareSeen(session, start);
        QCOMPARE(session.history.redoSteps(), 1);

        QCOMPARE(session.redo(), EditHistory::Outcome::Done);
        compareSeen(session, done);

        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        compareSeen(session, start);
    }

    // Walking the whole history back to the start and forward to the end
    // shows every state again on the way.
    void theWholeHistoryWalksBothWays()
    {
        Session session;
        QVector<Seen> states{seen(session)};
        for (int step : {Press, Gray, Typing, Open, Font, Gray, Crop, Size, Nudge, Drag}) {
            apply(session, step);
            states << seen(session);
        }

        for (qsizetype at = states.size() - 2; at >= 0; --at) {
            QCOMPARE(session.undo(), EditHistory::Outcome::Done);
            compareSeen(session, states[at]);
        }
        QCOMPARE(session.undo(), EditHistory::Outcome::NothingToDo);
        for (qsizetype at = 1; at < states.size(); ++at) {
            QCOMPARE(session.redo(), EditHistory::Outcome::Done);
            compareSeen(session, states[at]);
        }
        QCOMPARE(session.redo(), EditHistory::Outcome::NothingToDo);
    }

    // Consecutive keystrokes are one step, as is a drag with its press;
    // anything else in between starts a new one.
    void keystrokesAndDragsMergeIntoOneStep_data()
    {
        QTest::addColumn<QString>("actions");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("textAfterOneUndo");
        // t: type "ab", e: leave the caption box, p: press, d: drag, n: nudge
        QTest::newRow("keystrokes") << "t" << 1 << "   Velkin  ";
        QTest::newRow("left the box between") << "tet" << 2 << "ab";
        QTest::newRow("a press between") << "tpt" << 3 << "ab";
        QTest::newRow("drag with its press") << "td" << 2 << "ab";
        QTest::newRow("two drags") << "dd" << 2 << "   Velkin  ";
        QTest::newRow("press then nudge") << "pn" << 2 << "   Velkin  ";
    }

    void keystrokesAndDragsMergeIntoOneStep()
    {
        QFETCH(QString, actions);
        QFETCH(int, steps);
        QFETCH(QString, textAfterOneUndo);
        Session session;
        for (const QChar action : actions) {
            switch (action.toLatin1()) {
            case 't':
                session.type(session.caption.text == QLatin1String("ab") ? QStringLiteral("abc")
                                                                         : QStringLiteral("ab"));
                break;
            case 'e':
                session.history.endMerge();
                break;
            case 'p':
                session.press(600.0f, 600.0f);
                break;
            case 'd':
                session.drag({900.0f, 900.0f}, {1500.0f + session.history.undoSteps(), 1200.0f});
                break;
            case 'n':
                session.nudge({1, 0});
                break;
            }
        }

        QCOMPARE(session.history.undoSteps(), steps);
        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        QCOMPARE(session.caption.text, textAfterOneUndo);
    }

    // Typing that comes back to the text it began with changed nothing.
    void typingBackToTheStartIsNoStep()
    {
        Session session(QSize(220, 160), QStringLiteral("ab"));
        session.press(450.0f, 450.0f);
        const Seen start = seen(session);

        for (const QString &text : {QStringLiteral("abc"), QStringLiteral("ab")}) {
            session.caption.text = text;
            drawCaption(session.surface, session.caption);
            session.record(EditKind::Typing);
        }

        QCOMPARE(session.history.undoSteps(), 1);
        compareSeen(session, start);
        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        QCOMPARE(session.caption.position, CaptionPosition());
    }

    // A redraw of what is shown, or a grey of what is grey already, is no
    // step and keeps what can be redone.
    void aRedrawOfTheSameIsNoStep()
    {
        Session session;
        session.press(300.0f, 300.0f);
        session.press(600.0f, 600.0f);
        session.undo();

        session.press(300.0f, 300.0f);

        QCOMPARE(session.history.undoSteps(), 1);
        QCOMPARE(session.history.redoSteps(), 1);
        QVERIFY(session.gray());
        const QImage grey = session.shown();
        QVERIFY(session.gray());
        QCOMPARE(session.shown(), grey);
        QCOMPARE(session.history.undoSteps(), 2);
        QCOMPARE(session.history.redoSteps(), 0);
    }

    // Caption steps are values: on a large photo neither they nor their
    // undo copy the picture, and the canvas draws in the same pixels.
    void captionStepsKeepNoCopyOfThePicture()
    {
        Session session(QSize(2000, 1500));
        const qint64 pictureBytes = session.surface.image().sizeInBytes();
        const uchar *pixels = session.surface.image().constBits();

        for (int round = 0; round < 10; ++round)
            for (int step : {Typing, Press, Nudge, Font, Size, Drag, BoxColor})
                apply(session, step);
        while (session.history.undoSteps() > 0)
            QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        while (session.history.redoSteps() > 0)
            QCOMPARE(session.redo(), EditHistory::Outcome::Done);

        QCOMPARE(session.surface.image().constBits(), pixels);
        QVERIFY2(session.history.keptBytes() < pictureBytes / 50,
                 qPrintable(QString::number(session.history.keptBytes())));
    }

    // Undoing the grey brings back the image it was made from, shared: no
    // pixel is copied or greyed again. Redo greys it anew.
    void greyUndoTakesBackTheImageItWasMadeFrom()
    {
        Session session(QSize(1200, 900));
        apply(session, Press);
        const uchar *colour = session.surface.image().constBits();
        const QImage before = session.shown();

        QVERIFY(session.gray());
        const QImage grey = session.shown();
        QVERIFY(session.surface.image().constBits() != colour);
        QVERIFY(session.history.keptBytes() < before.sizeInBytes() / 100);

        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        QCOMPARE(session.surface.image().constBits(), colour);
        QCOMPARE(session.shown(), before);
        QCOMPARE(session.redo(), EditHistory::Outcome::Done);
        QCOMPARE(session.shown(), grey);
    }

    // The history holds at most four times its largest picture (the one
    // shown included), forgetting the oldest steps first.
    void memoryBoundForgetsTheOldestSteps()
    {
        const EditHistory::Limits limits{4, 0};
        Session session(QSize(100, 100), QString(), limits);
        const qint64 pictureBytes = session.surface.image().sizeInBytes();
        QVector<QImage> opened{session.shown()};
        for (quint32 seed = 10; seed < 18; ++seed) {
            opened << noisyPicture({100, 100}, seed);
            session.open(opened.last());
            QVERIFY(session.history.keptBytes() <= 4 * pictureBytes);
        }

        const int reachable = session.history.undoSteps();
        QVERIFY2(reachable >= 3 && reachable < 8, qPrintable(QString::number(reachable)));
        for (int back = 1; back <= reachable; ++back) {
            QCOMPARE(session.undo(), EditHistory::Outcome::Done);
            QCOMPARE(session.shown(), opened[opened.size() - 1 - back]);
        }
        QCOMPARE(session.undo(), EditHistory::Outcome::NothingToDo);
        for (int forward = 0; forward < reachable; ++forward)
            QCOMPARE(session.redo(), EditHistory::Outcome::Done);
        QCOMPARE(session.shown(), opened.last());
    }

    // A small cut-out does not make the bound small: the photo it was cut
    // from stays undoable through the work on the cut-out.
    void aCutOutKeepsItsPhotoUndoable()
    {
        const EditHistory::Limits limits{4, 0};
        Session session(QSize(100, 100), QStringLiteral("x"), limits);
        const QImage photo = noisyPicture({900, 700}, 5);
        session.open(photo);
        session.open(photo.copy(10, 10, 40, 40));
        for (int round = 0; round < 20; ++round)
            for (int step : {Typing, Press, Font})
                apply(session, step);

        while (session.history.undoSteps() > 1)
            QCOMPARE(session.undo(), EditHistory::Outcome::Done);

        QCOMPARE(session.shown(), photo);
    }

    // However tight the bound, the last step can always be undone.
    void theLastStepStaysUndoable()
    {
        Session session(QSize(100, 100), QString(), EditHistory::Limits{0, 0});
        session.open(noisyPicture({100, 100}, 2));
        const QImage second = session.shown();
        session.open(noisyPicture({100, 100}, 3));
        session.open(noisyPicture({100, 100}, 4));

        QCOMPARE(session.history.undoSteps(), 1);
        QVERIFY(session.history.keptBytes() < 2 * second.sizeInBytes());
        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        QCOMPARE(session.shown(), noisyPicture({100, 100}, 3));
    }

    // A step that cannot be shown for want of memory leaves the canvas and
    // the history as they were; should even putting that back fail, the
    // history takes what the canvas shows, so it never describes another
    // image. Once memory is back, undo works as always.
    void shortOfMemoryWhileUndoing_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<QVector<int>>("after");
        QTest::addColumn<PictureStep>("shortStep");
        QTest::addColumn<bool>("keepsWhatWasShown");
        QTest::newRow("grey not made again")
            << QVector<int>{Press, Gray} << QVector<int>{Typing} << PictureStep::Grey << true;
        QTest::newRow("grey on a picture swapped back")
            << QVector<int>{Press, Gray} << QVector<int>{Open} << PictureStep::Grey << true;
        QTest::newRow("caption neither drawn nor drawn back")
            << QVector<int>{Press} << QVector<int>{Drag} << PictureStep::Canvas << false;
    }

    void shortOfMemoryWhileUndoing()
    {
        QFETCH(QVector<int>, before);
        QFETCH(QVector<int>, after);
        QFETCH(PictureStep, shortStep);
        QFETCH(bool, keepsWhatWasShown);
        Session session;
        for (int step : before)
            apply(session, step);
        const Seen start = seen(session);
        for (int step : after)
            apply(session, step);
        const Seen done = seen(session);
        const int steps = session.history.undoSteps();

        std::optional<SimulatedMemoryShortage> shortage(std::in_place, shortStep);
        QCOMPARE(session.undo(), EditHistory::Outcome::OutOfMemory);
        shortage.reset();

        QCOMPARE(session.history.undoSteps(), steps);
        QVERIFY(session.history.current().content == session.surface.content());
        if (keepsWhatWasShown) {
            compareSeen(session, done);
        } else {
            // Nothing could be drawn: the picture alone, and said so.
            QCOMPARE(session.shown(), session.surface.picture());
            QVERIFY(session.surface.content().steps.isEmpty());
        }
        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        compareSeen(session, start);
    }

    // A grey refused for memory changed nothing, so it is no step; a caption
    // that could not be drawn is recorded as the canvas shows it, without it.
    void commandsShortOfMemoryRecordWhatTheyDid()
    {
        Session session;
        apply(session, Press);
        const Seen start = seen(session);
        {
            SimulatedMemoryShortage shortage(PictureStep::Grey);
            QVERIFY(!session.gray());
        }
        {
            SimulatedMemoryShortage shortage(PictureStep::Canvas);
            session.type(QStringLiteral("xy")); // the caption cannot be drawn
        }
        QVERIFY(session.surface.content().steps.isEmpty());
        const Seen undrawn = seen(session);

        QCOMPARE(session.undo(), EditHistory::Outcome::Done);
        compareSeen(session, start);
        QCOMPARE(session.redo(), EditHistory::Outcome::Done);
        compareSeen(session, undrawn);
    }
};

QTEST_MAIN(TestEditHistory)
#include "tst_edithistory.moc"
