#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/controlpanel.h"
#include "app/formbuilder.h"
#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "caption/twips.h"
#include "tests/picture/picturefixtures.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QObjectList>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QRectF>
#include <QScrollBar>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CaptionPosition)

namespace QTest {
template <> inline char *toString(const CaptionPosition &position)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(position.x).arg(position.y));
}
} // namespace QTest

namespace {

// The view point that shows a picture point, fractions kept, so a test can
// press exactly on a point of a picture shown scaled.
QPointF viewPointOf(const ViewTransform &view, QPointF picturePoint)
{
    const QSize picture = view.pictureSize();
    const QSize scaled = view.scaledSize();
    return QPointF(picturePoint.x() * scaled.width() / picture.width(),
                   picturePoint.y() * scaled.height() / picture.height()) -
           QPointF(view.scrollOffset());
}

// The caption's box as the canvas shows it.
QRect captionBoxOf(const MainWindow &window)
{
    return drawnCaptionBox(window.canvas()->surface());
}

// The left button as the canvas's view gets it, at a fractional point.
void sendMouse(QWidget *view, QEvent::Type type, QPointF at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(view, &event);
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_fitted = m_folder.filePath(QStringLiteral("fitted.png"));
        QVERIFY(fixtures::quadrants(900, 700).save(m_fitted));
    }

    // The design is in twips; a few rows where a wrong conversion, a wrong
    // parent or a picture box not taking its picture's size would show.
    void controlsStandWhereTheDesignPutsThem()
    {
        MainWindow window;
        const WindowControls &c = window.controls();
        const struct
        {
            QWidget *control;
            QWidget *parent;
            QRect rect;
        } rows[] = {
            // The canvas takes the space left of the panel and above the
            // information box; the portrait stands at its top-left at 1:1.
            {c.canvas, &window, {48, 48, 248, 312}},
            {c.infoBox, &window, {72, 360, 201, 129}},
            {c.panel, &window, {296, 48, 321, 441}},
            {c.openStepBadge, c.panel, {16, 24, 30, 30}},
            {c.placeHint, c.panel, {72, 128, 200, 30}},
            {c.captionEdit, c.panel, {144, 72, 169, 25}},
            {c.sizeLabel, c.panel, {88, 280, 81, 25}},
            {c.sizeSlider, c.panel, {160, 280, 153, 17}},
            {c.copyButton, c.panel, {240, 408, 65, 25}},
        };
        for (const auto &row : rows) {
            QCOMPARE(row.control->parentWidget(), row.parent);
            QCOMPARE(row.control->geometry(), row.rect);
        }
        QCOMPARE(c.openButton->text(), QStringLiteral("导入本地图片"));
        QCOMPARE(c.captionLabel->text(), QStringLiteral("输入文字："));
        QCOMPARE(c.captionEdit->text(), QStringLiteral("   Velkin  "));
        QCOMPARE(c.addressEdit->text(), QStringLiteral("www.example.com"));
    }

    void windowFrameAndStacking()
    {
        MainWindow window;
        const WindowControls &c = window.controls();
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));
        QCOMPARE(window.size(), QSize(630, 497));
        QCOMPARE(window.font().pointSizeF(), 9.0);
        // Later children stand in front: the information box and the panel
        // cover a large picture, and the labels lie beneath the panel's controls.
        const QObjectList children = window.children();
        QVERIFY(children.indexOf(c.canvas) < children.indexOf(c.panel));
        QVERIFY(children.indexOf(c.panel) < children.indexOf(c.infoBox));
        QVERIFY(c.panel->children().indexOf(c.captionLabel) <
                c.panel->children().indexOf(c.captionEdit));
        const QString info = c.infoBox->toPlainText();
        QCOMPARE(info.count(QLatin1Char('\n')), 7);
        QVERIFY(info.startsWith(QStringLiteral("MorvaneV1.0\n\n技术支持:")));
    }

    // Tab follows the design's order and wraps round: the canvas, then the
    // first step's button, the last step's save, the caption box; the
    // information box last.
    void tabOrderFollowsTheSteps()
    {
        MainWindow window;
        const WindowControls &c = window.controls();
        QList<std::pair<int, QWidget *>> stops;
        for (const ControlDesign &design : controlDesigns()) {
            if (design.tabStop >= 0)
                stops.append({design.tabStop, controlOf(c, design)});
        }
        std::sort(stops.begin(), stops.end());
        QList<QWidget *> chain = {c.canvas};
        for (qsizetype i = 0; i < stops.size(); ++i) {
            QWidget *next = chain.last()->nextInFocusChain();
            while (!(next->focusPolicy() & Qt::TabFocus))
                next = next->nextInFocusChain();
            chain.append(next);
        }

        QCOMPARE(chain.size(), 18);
        for (qsizetype i = 0; i < stops.size(); ++i)
            QCOMPARE(chain[i], stops[i].second);
        QCOMPARE(chain.mid(0, 4),
                 (QList<QWidget *>{c.canvas, c.openButton, c.saveButton, c.captionEdit}));
        QCOMPARE(chain[16], c.infoBox);
        QCOMPARE(chain[17], c.canvas);
    }

    void startUpDrawsTheCaptionAtTwentyPoints()
    {
        MainWindow window;
        Canvas *canvas = window.canvas();
        const QImage &image = canvas->surface().image();

        QCOMPARE(window.controls().sizeSlider->value(), 20);
        QCOMPARE(window.caption().style.font.size, 20.0f);
        QCOMPARE(window.caption().style.font.name, QStringLiteral("微软雅黑"));
        QCOMPARE(canvas->transform().scaledSize(), QSize(200, 200));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(10, 15), qRgb(0, 0, 255)); // inside the three leading spaces
        int white = 0;
        for (int x = 0; x < 100; ++x)
            white += image.pixel(x, 16) == qRgb(255, 255, 255);
        QVERIFY(white > 3);
        QVERIFY(image.pixel(150, 150) != qRgb(0, 0, 255)); // the portrait beyond the box
    }

    // The right button opens the canvas menu instead (tst_canvasmenu).
    void pressWithLeftOrMiddleButtonMovesTheCaption_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void pressWithLeftOrMiddleButtonMovesTheCaption()
    {
        QFETCH(Qt::MouseButton, button);
        MainWindow window;
        Canvas *canvas = window.canvas();

        QTest::mousePress(canvas->viewport(), button, Qt::ShiftModifier, QPoint(60, 110));

        QCOMPARE(window.caption().position.x, 900);
        QCOMPARE(window.caption().position.y, 1650);
        QCOMPARE(canvas->surface().image().pixel(61, 111), qRgb(0, 0, 255));
        QVERIFY(canvas->surface().image().pixel(0, 0) != qRgb(0, 0, 255));
    }

    // Mouse events as the canvas gets them while a button is held: the press
    // on it beside the caption, moves and the release wherever the pointer is.
    void dragMovesTheCaptionLive_data()
    {
        QTest::addColumn<QList<QPoint>>("path"); // press, moves..., release
        QTest::addColumn<QPoint>("end");         // where the box's top-left ends
        QTest::newRow("drag right and down")
            << QList<QPoint>{{20, 60}, {40, 60}, {90, 120}, {90, 120}} << QPoint(90, 120);
        QTest::newRow("released elsewhere")
            << QList<QPoint>{{20, 60}, {40, 60}, {120, 30}} << QPoint(120, 30);
        QTest::newRow("press without moving")
            << QList<QPoint>{{70, 80}, {70, 80}} << QPoint(70, 80);
        QTest::newRow("dragged out of the canvas stays on it")
            << QList<QPoint>{{20, 60}, {-40, 90}, {-50, 90}} << QPoint(0, 90);
    }

    void dragMovesTheCaptionLive()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QPoint, end);
        MainWindow window;
        Canvas *canvas = window.canvas();
        const QImage &image = canvas->surface().image();
        QVERIFY(!captionBoxOf(window).contains(path.first()));

        QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, path.first());
        for (qsizetype i = 1; i + 1 < path.size(); ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(path[i]), canvas->mapToGlobal(path[i]),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(canvas->viewport(), &move);
            // Live: the box's corner is under the pointer at every move.
            const QPoint corner(qBound(0, path[i].x(), 199), qBound(0, path[i].y(), 199));
            QCOMPARE(image.pixel(corner + QPoint(1, 1)), qRgb(0, 0, 255));
        }
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, path.last());

        Caption expected = window.caption();
        expected.position = {end.x() * 15, end.y() * 15};
        CanvasSurface reference;
        reference.setPicture(canvas->surface().picture(), canvas->surface().captionScale());
        drawCaption(reference, expected);
        QCOMPARE(window.caption().position, expected.position);
        QCOMPARE(image, reference.image()); // one caption, where the drag ended
    }

    // A press and release without movement puts the box's top-left on the
    // exact pixel pressed, on the caption or beside it, and so does the
    // second press of a double click: drawn at the press point with its
    // fractions, kept rounded, one step. Scaled rows show the fitted 900x700
    // picture, about four of its pixels to a view pixel.
    void pressPlacesTheCornerWhereverItLands_data()
    {
        QTest::addColumn<int>("pressType");
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QPointF>("at"); // view
        QTest::addColumn<bool>("onCaption");
        const int press = QEvent::MouseButtonPress;
        const int doubleClick = QEvent::MouseButtonDblClick;
        QTest::newRow("press beside the caption") << press << false << QPointF(70, 80) << false;
        QTest::newRow("press on the caption") << press << false << QPointF(40, 10) << true;
        QTest::newRow("double click beside the caption")
            << doubleClick << false << QPointF(70, 80) << false;
        QTest::newRow("double click on the caption")
            << doubleClick << false << QPointF(40, 10) << true;
        QTest::newRow("scaled, press beside the caption")
            << press << true << QPointF(150, 100) << false;
        QTest::newRow("scaled, press on the caption") << press << true << QPointF(5, 5) << true;
        QTest::newRow("scaled, double click on the caption")
            << doubleClick << true << QPointF(21, 7) << true;
    }

    void pressPlacesTheCornerWhereverItLands()
    {
        QFETCH(int, pressType);
        QFETCH(bool, scaled);
        QFETCH(QPointF, at);
        QFETCH(bool, onCaption);
        MainWindow window;
        if (scaled)
            QVERIFY(showFitted(window));
        Canvas *canvas = window.canvas();
        QCOMPARE(canvas->transform().zoom() < 1, scaled);
        const QPointF pressed = canvas->transform().toPicture(at);
        QCOMPARE(QRectF(captionBoxOf(window)).contains(pressed), onCaption);
        Caption expected = window.caption();
        CanvasSurface reference;
        reference.setPicture(canvas->surface().picture(), canvas->surface().captionScale());
        moveCaption(reference, expected, pixelToTwips(pressed.x()), pixelToTwips(pressed.y()));
        const int steps = window.history().undoSteps();

        sendMouse(canvas->viewport(), QEvent::Type(pressType), at);
        sendMouse(canvas->viewport(), QEvent::MouseButtonRelease, at);

        QCOMPARE(window.caption().position, expected.position);
        QCOMPARE(canvas->surface().image(), reference.image());
        QCOMPARE(window.history().undoSteps(), steps + 1);
    }

    // A drag that starts on the caption keeps the point grabbed under the
    // pointer: grabbed in its middle, the caption ends with its middle under
    // the release point, to the pixel its position rounds to. Nothing moves
    // until the pointer does.
    void dragOnTheCaptionKeepsItsGrip_data()
    {
        QTest::addColumn<bool>("scaled");
        QTest::addColumn<QPointF>("release"); // view
        QTest::newRow("down and right") << false << QPointF(150, 160);
        QTest::newRow("to the top edge, the box partly above it") << false << QPointF(120, 3);
        QTest::newRow("scaled, down and right") << true << QPointF(150, 120);
        QTest::newRow("scaled, to the left edge") << true << QPointF(2, 100);
    }

    void dragOnTheCaptionKeepsItsGrip()
    {
        QFETCH(bool, scaled);
        QFETCH(QPointF, release);
        MainWindow window;
        if (scaled)
            QVERIFY(showFitted(window));
        Canvas *canvas = window.canvas();
        QWidget *view = canvas->viewport();
        const QImage before = canvas->surface().image().copy();
        const QPointF grabbed = QRectF(captionBoxOf(window)).center();
        const QPointF press = viewPointOf(canvas->transform(), grabbed);
        const int steps = window.history().undoSteps();

        sendMouse(view, QEvent::MouseButtonPress, press);
        QCOMPARE(canvas->surface().image(), before);
        sendMouse(view, QEvent::MouseMove, (press + release) / 2);
        sendMouse(view, QEvent::MouseMove, release);
        sendMouse(view, QEvent::MouseButtonRelease, release);

        const QPointF under = canvas->transform().toPicture(release);
        const QPointF middle = QRectF(captionBoxOf(window)).center();
        QVERIFY2(qAbs(middle.x() - under.x()) <= 1 && qAbs(middle.y() - under.y()) <= 1,
                 qPrintable(QStringLiteral("middle (%1, %2), pointer (%3, %4)")
                                .arg(middle.x())
                                .arg(middle.y())
                                .arg(under.x())
                                .arg(under.y())));
        CanvasSurface reference;
        reference.setPicture(canvas->surface().picture(), canvas->surface().captionScale());
        drawCaption(reference, window.caption());
        // One caption, where its position says, drawn when the picture is read
        // even though the scaled view put it off.
        QCOMPARE(canvas->surface().image(), reference.image());
        QCOMPARE(window.history().undoSteps(), steps + 1);
    }

    // A picture just opened shows no caption, so there is none to grab: a
    // drag from where it would stand brings its top-left to the pointer.
    void aCaptionNotShownIsNotGrabbed()
    {
        MainWindow window;
        QVERIFY(window.openPicture(m_fitted));
        Canvas *canvas = window.canvas();
        QVERIFY(captionBoxOf(window).isEmpty());
        const QPointF end = canvas->transform().toPicture(QPointF(100, 100));

        sendMouse(canvas->viewport(), QEvent::MouseButtonPress, QPointF(5, 5));
        sendMouse(canvas->viewport(), QEvent::MouseMove, QPointF(100, 100));
        sendMouse(canvas->viewport(), QEvent::MouseButtonRelease, QPointF(100, 100));

        QCOMPARE(window.caption().position, (CaptionPosition{roundTwips(pixelToTwips(end.x())),
                                                             roundTwips(pixelToTwips(end.y()))}));
    }

    // The second press of a double click starts a drag as well.
    void dragAfterADoubleClick()
    {
        MainWindow window;
        Canvas *canvas = window.canvas();

        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, QPoint(30, 30));
        QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(30, 30),
                          canvas->mapToGlobal(QPointF(30, 30)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(canvas->viewport(), &press);
        QMouseEvent move(QEvent::MouseMove, QPointF(80, 90), canvas->mapToGlobal(QPointF(80, 90)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas->viewport(), &move);

        QCOMPARE(window.caption().position, (CaptionPosition{80 * 15, 90 * 15}));
    }

    void arrowKeysOnTheCanvasNudgeTheCaption_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QPoint>("end"); // pixels, from a caption at (50, 60)
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("right") << int(Qt::Key_Right) << Qt::KeyboardModifiers() << QPoint(51, 60);
        QTest::newRow("up") << int(Qt::Key_Up) << Qt::KeyboardModifiers() << QPoint(50, 59);
        QTest::newRow("shift+left") << int(Qt::Key_Left) << shift << QPoint(40, 60);
        QTest::newRow("shift+down") << int(Qt::Key_Down) << shift << QPoint(50, 70);
    }

    void arrowKeysOnTheCanvasNudgeTheCaption()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QPoint, end);
        MainWindow window;
        Canvas *canvas = window.canvas();
        QTest::mousePress(canvas->viewport(), Qt::LeftButton, {}, QPoint(50, 60));
        QTest::mouseRelease(canvas->viewport(), Qt::LeftButton, {}, QPoint(50, 60));
        Caption expected = window.caption();
        expected.position = {end.x() * 15, end.y() * 15};
        CanvasSurface reference;
        reference.setPicture(canvas->surface().picture(), canvas->surface().captionScale());
        drawCaption(reference, expected);

        QTest::keyClick(canvas, Qt::Key(key), modifiers);

        QCOMPARE(window.caption().position, expected.position);
        QCOMPARE(canvas->surface().image(), reference.image());
    }

    // A text box elsewhere keeps its arrows: only the canvas nudges.
    void arrowKeysInTheCaptionBoxMoveItsCursor()
    {
        MainWindow window;
        auto *captionEdit = window.controls().captionEdit;
        captionEdit->setCursorPosition(3);

        QTest::keyClick(captionEdit, Qt::Key_Right);

        QCOMPARE(captionEdit->cursorPosition(), 4);
        QCOMPARE(window.caption().position, CaptionPosition());
    }

    void typingRedrawsAndEmptyTextClears()
    {
        MainWindow window;
        auto *captionEdit = window.controls().captionEdit;
        const CanvasSurface &surface = window.canvas()->surface();

        captionEdit->clear();
        QCOMPARE(surface.image(), surface.picture());

        QTest::keyClicks(captionEdit, QStringLiteral("Hi"));
        QCOMPARE(surface.image().pixel(1, 1), qRgb(0, 0, 255));
    }

private:
    // Shows the fitted picture with the caption drawn at its top-left, as
    // the portrait shows it at start-up.
    bool showFitted(MainWindow &window)
    {
        if (!window.openPicture(m_fitted))
            return false;
        QWidget *view = window.canvas()->viewport();
        sendMouse(view, QEvent::MouseButtonPress, QPointF(0, 0));
        sendMouse(view, QEvent::MouseButtonRelease, QPointF(0, 0));
        return captionBoxOf(window).topLeft() == QPoint(0, 0);
    }

    QTemporaryDir m_folder;
    QString m_fitted; // 900x700: shown scaled in the canvas space
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
