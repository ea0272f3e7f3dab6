#include "app/captionbox.h"
#include "app/rememberedchoices.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "caption/twips.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/canvasmenudriver.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scriptedwindow.h"

#include <QEvent>
#include <QLineEdit>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

namespace {

using Arrival = ScriptedWindow::Arrival;

// A shown, active window (the undo keys act only there) whose dialogs,
// messages, clipboard and crop window the test answers.
struct Harness : ScriptedWindow
{
    explicit Harness(std::unique_ptr<RememberedChoices> remembered = nullptr)
        : ScriptedWindow(std::move(remembered))
    {
        auto scriptedCrops = std::make_unique<ScriptedCropAsker>();
        crops = scriptedCrops.get();
        window.setCropAsker(std::move(scriptedCrops));
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }

    const WindowControls &controls() const { return window.controls(); }

    // The keys as a person presses them, to whichever widget has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QWidget *focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : &window, key, modifiers);
    }
    void undo() { key(Qt::Key_Z, Qt::ControlModifier); }
    void redo() { key(Qt::Key_Y, Qt::ControlModifier); }
    void redoWithShift() { key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    void drag(QPoint from, QPoint to)
    {
        QWidget *view = window.canvas()->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        for (QPoint at : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, QPointF(at), view->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }

    ScriptedCropAsker *crops = nullptr;
    bool active = false;
};

// Everything undo must put back, as the person sees it.
struct Seen
{
    QImage canvas;
    Caption caption;
    QString captionBox;
    int slider = 0;
    bool unsaved = false;
};

Seen seen(const Harness &harness)
{
    return {harness.surface().image().copy(), harness.window.caption(),
            harness.controls().captionEdit->text(), harness.controls().sizeSlider->value(),
            harness.window.hasUnsavedChanges()};
}

void compareSeen(const Harness &harness, const Seen &expected)
{
    const Seen now = seen(harness);
    QCOMPARE(now.canvas, expected.canvas);
    QVERIFY(now.caption == expected.caption);
    QCOMPARE(now.captionBox, expected.captionBox);
    QCOMPARE(now.slider, expected.slider);
    QCOMPARE(now.unsaved, expected.unsaved);
}

// Each command of the window as the person gives it.
enum Command {
    Open,
    Paste,
    Drop,
    Crop,
    Gray,
    Press,
    Drag,
    Nudge,
    Font,
    TextColor,
    BoxColor,
    TranslucentBox,
    BoxOff,
    Outline,
    Size,
    Typing,
    Save,
};

} // namespace

Q_DECLARE_METATYPE(QVector<int>)

class TestWindowUndo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_picture = m_folder.filePath(QStringLiteral("new picture.png"));
        QVERIFY(fixtures::quadrants(150, 120).save(m_picture));
    }

    // Each change of the composed picture, after what makes it matter: Ctrl+Z
    // shows exactly what was there (canvas pixels, caption, caption box,
    // slider, unsaved or not), Ctrl+Y and Ctrl+Shift+Z exactly what it made.
    void everyCommandUndoesAndRedoes_data()
    {
        QTest::addColumn<QVector<int>>("before");
        QTest::addColumn<int>("command");
        QTest::newRow("open over unsaved work") << QVector<int>{Press} << int(Open);
        QTest::newRow("paste") << QVector<int>{Save} << int(Paste);
        QTest::newRow("drop") << QVector<int>{Gray} << int(Drop);
        QTest::newRow("crop") << QVector<int>{Open, Press} << int(Crop);
        QTest::newRow("black and white") << QVector<int>{Press} << int(Gray);
        QTest::newRow("black and white, saved") << QVector<int>{Press, Save} << int(Gray);
        QTest::newRow("press") << QVector<int>{} << int(Press);
        QTest::newRow("drag") << QVector<int>{Size} << int(Drag);
        QTest::newRow("nudge") << QVector<int>{Press} << int(Nudge);
        QTest::newRow("font") << QVector<int>{Gray} << int(Font);
        QTest::newRow("text colour") << QVector<int>{} << int(TextColor);
        QTest::newRow("box colour") << QVector<int>{Font} << int(BoxColor);
        QTest::newRow("translucent box colour") << QVector<int>{Press} << int(TranslucentBox);
        QTest::newRow("box off") << QVector<int>{Press} << int(BoxOff);
        QTest::newRow("outline") << QVector<int>{BoxOff} << int(Outline);
        QTest::newRow("size") << QVector<int>{Font} << int(Size);
        QTest::newRow("typing") << QVector<int>{Press} << int(Typing);
        QTest::newRow("typing on a grey picture") << QVector<int>{Gray} << int(Typing);
    }

    void everyCommandUndoesAndRedoes()
    {
        QFETCH(QVector<int>, before);
        QFETCH(int, command);
        Harness harness;
        QVERIFY(harness.active);
        for (int earlier : before)
            give(harness, earlier);
        const Seen start = seen(harness);

        give(harness, command);
        const Seen done = seen(harness);
        QVERIFY(done.canvas != start.canvas);

        harness.window.canvas()->setFocus();
        harness.undo();
        compareSeen(harness, start);
        harness.redo();
        compareSeen(harness, done);
        harness.undo();
        compareSeen(harness, start);
        harness.redoWithShift();
        compareSeen(harness, done);
    }

    // A caption grabbed and dragged partly past an edge of the picture, to a
    // negative position or with a long text mostly beyond the right edge, is
    // one step: undo brings back what was before, redo the caption where the
    // drag left it, nothing of it lost.
    void dragPastAnEdgeIsOneStep_data()
    {
        QTest::addColumn<QString>("text"); // empty: the start-up caption
        QTest::addColumn<QPoint>("from");  // on the caption
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("corner"); // where the box's top-left ends
        const QString longText = QStringLiteral("   Velkin 欢迎光临，欢迎光临  ");
        QTest::newRow("past the top-left")
            << QString() << QPoint(40, 20) << QPoint(-30, -40) << QPoint(-40, -20);
        QTest::newRow("a long caption past the bottom-right")
            << longText << QPoint(20, 10) << QPoint(240, 190) << QPoint(180, 180);
        QTest::newRow("a long caption pulled past the left edge")
            << longText << QPoint(150, 10) << QPoint(-20, 100) << QPoint(-150, 90);
    }

    void dragPastAnEdgeIsOneStep()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QPoint, corner);
        Harness harness;
        QVERIFY(harness.active);
        if (!text.isEmpty())
            harness.controls().captionEdit->setText(text);
        QVERIFY(drawnCaptionBox(harness.surface()).contains(from));
        const Seen start = seen(harness);
        const int steps = harness.window.history().undoSteps();

        harness.drag(from, to);
        const Seen done = seen(harness);

        QCOMPARE(done.caption.position.x, corner.x() * twipsPerPixel);
        QCOMPARE(done.caption.position.y, corner.y() * twipsPerPixel);
        QVERIFY(done.canvas != start.canvas);
        QCOMPARE(harness.window.history().undoSteps(), steps + 1);
        harness.undo();
        compareSeen(harness, start);
        harness.redo();
        compareSeen(harness, done);
    }

    // A save puts no step in the history but moves what counts as unsaved:
    // undoing past it is unsaved work, redoing to it is not.
    void undoAroundASaveFollowsWhatWasSaved()
    {
        Harness harness;
        give(harness, Press);
        give(harness, Save);
        QVERIFY(!harness.window.hasUnsavedChanges());

        harness.undo();
        QVERIFY(harness.window.hasUnsavedChanges());
        harness.redo();
        QVERIFY(!harness.window.hasUnsavedChanges());
    }

    // While the caption box has the focus and its own text can undo, Ctrl+Z
    // is its own; once it has nothing left Ctrl+Z goes to the history. Redo
    // comes back the same way in reverse.
    void theCaptionBoxUndoesItsOwnTextFirst()
    {
        Harness harness;
        give(harness, Press);
        const Seen pressed = seen(harness);
        give(harness, Gray);
        const Seen greyed = seen(harness);
        CaptionBox *box = harness.controls().captionEdit;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("ab"));
        const Seen typed = seen(harness);
        const QString original = QStringLiteral("   Velkin  ");

        harness.undo();
        QCOMPARE(box->text(), original);
        harness.redo();
        compareSeen(harness, typed);
        harness.undo();
        QCOMPARE(box->text(), original);
        QVERIFY(!box->isUndoAvailable());
        // The redraw for the text took the grey away: in the history that
        // is a step of its own, then comes the grey.
        const Seen retyped = seen(harness);
        harness.undo();
        compareSeen(harness, greyed);
        harness.undo();
        compareSeen(harness, pressed);
        QVERIFY(box->hasFocus());

        harness.redo();
        compareSeen(harness, greyed);
        harness.redo();
        compareSeen(harness, retyped);
        harness.redo(); // the box's own, last
        compareSeen(harness, typed);
    }

    // The canvas's own redo after undoing typed text puts the text back in
    // the box; the box's own history no longer knows of it.
    void undoneTypingComesBackWithTheCanvasKeys()
    {
        Harness harness;
        CaptionBox *box = harness.controls().captionEdit;
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("xyz"));
        const Seen typed = seen(harness);
        harness.window.canvas()->setFocus();

        harness.undo();
        QCOMPARE(box->text(), QStringLiteral("   Velkin  "));
        QVERIFY(!box->isUndoAvailable());
        harness.redo();
        compareSeen(harness, typed);
    }

    // Memory short while the grey is made again: the window says so in the
    // person's language and everything stays as it was.
    void undoShortOfMemorySaysSoAndChangesNothing()
    {
        Harness harness;
        give(harness, Gray);
        give(harness, Press);
        const Seen pressed = seen(harness);

        {
            SimulatedMemoryShortage shortage(PictureStep::Grey);
            harness.undo();
        }

        QCOMPARE(harness.messages->notices.size(), 1);
        QCOMPARE(harness.messages->notices.first().title, QStringLiteral("无法撤销"));
        QCOMPARE(harness.messages->notices.first().text,
                 QStringLiteral("内存不足，无法撤销这一步"));
        compareSeen(harness, pressed);
        harness.undo();
        QCOMPARE(harness.surface().content().steps.last().grayPass, true);
    }

    // Undoing a style change puts the style back in the remembered choices.
    void undoneStyleIsRemembered()
    {
        QTemporaryDir settings;
        const QString file = settings.filePath(QStringLiteral("morvane.conf"));
        Harness harness(std::make_unique<RememberedChoices>(file));
        const CaptionStyle start = harness.window.caption().style;
        give(harness, BoxColor);
        QCOMPARE(RememberedChoices(file).captionStyle().boxColor, QColor(0, 128, 0));

        harness.undo();

        QCOMPARE(RememberedChoices(file).captionStyle(), start);
    }

private:
    void give(Harness &harness, int command)
    {
        const WindowControls &c = harness.controls();
        switch (Command(command)) {
        case Open:
        case Paste:
        case Drop:
            harness.messages->answers << QMessageBox::Discard;
            harness.bring(command == Open    ? Arrival::Open
                          : command == Paste ? Arrival::Paste
                                             : Arrival::Drop,
                          m_picture);
            break;
        case Crop:
            harness.crops->answers.push_back({fixtures::quadrants(40, 30), QRect(), {}});
            QTest::keyClick(&harness.window, Qt::Key_R, Qt::ControlModifier);
            break;
        case Gray:
            QTest::mouseClick(c.grayButton, Qt::LeftButton);
            break;
        case Press:
            harness.click(QPoint(30, 40));
            break;
        case Drag:
            harness.drag(QPoint(10, 10), QPoint(70, 50));
            break;
        case Nudge:
            QTest::keyClick(c.canvas, Qt::Key_Left, Qt::ShiftModifier);
            break;
        case Font:
            harness.dialogs->fontAnswers.push_back(
                CaptionFont{QStringLiteral("Noto Serif CJK SC"), 26.0f, true, true});
            QTest::mouseClick(c.fontButton, Qt::LeftButton);
            break;
        case TextColor:
        case BoxColor:
            harness.dialogs->colorAnswers.push_back(QColor(0, 128, 0));
            QTest::mouseClick(command == TextColor ? c.textColorButton : c.boxColorButton,
                              Qt::LeftButton);
            break;
        case TranslucentBox:
            harness.dialogs->colorAnswers.push_back(QColor(255, 0, 0, 100));
            QTest::mouseClick(c.boxColorButton, Qt::LeftButton);
            break;
        case BoxOff:
            QVERIFY(CanvasMenuDriver::choose(harness.window, QStringLiteral("显示文字框")));
            break;
        case Outline:
            QVERIFY(CanvasMenuDriver::choose(harness.window, QStringLiteral("4 像素")));
            break;
        case Size:
            c.sizeSlider->setFocus();
            QTest::keyClick(c.sizeSlider, Qt::Key_Right);
            break;
        case Typing:
            c.captionEdit->setFocus();
            QTest::keyClicks(c.captionEdit, QStringLiteral("Hi"));
            break;
        case Save:
            harness.dialogs->fileAnswers.push_back(m_folder.filePath(QStringLiteral("saved.png")));
            QTest::mouseClick(c.saveButton, Qt::LeftButton);
            break;
        }
    }

    QTemporaryDir m_folder;
    QString m_picture;
};

QTEST_MAIN(TestWindowUndo)
#include "tst_windowundo.moc"
