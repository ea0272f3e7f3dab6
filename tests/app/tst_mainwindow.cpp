#include "app/canvas.h"
#include "app/controlpanel.h"
#include "app/formbuilder.h"
#include "app/mainwindow.h"
#include "app/picturebox.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

Q_DECLARE_METATYPE(CaptionPosition)

namespace QTest {
template <> inline char *toString(const CaptionPosition &position)
{
    return QTest::toString(QStringLiteral("(%1, %2)").arg(position.x).arg(position.y));
}
} // namespace QTest

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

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
    // on it, moves and the release wherever the pointer is.
    void dragMovesTheCaptionLive_data()
    {
        QTest::addColumn<QList<QPoint>>("path"); // press, moves..., release
        QTest::addColumn<QPoint>("end");         // where the box's top-left ends
        QTest::newRow("drag right and down")
            << QList<QPoint>{{20, 20}, {40, 60}, {90, 120}, {90, 120}} << QPoint(90, 120);
        QTest::newRow("released elsewhere")
            << QList<QPoint>{{20, 20}, {40, 60}, {120, 30}} << QPoint(120, 30);
        QTest::newRow("press without moving")
            << QList<QPoint>{{70, 80}, {70, 80}} << QPoint(70, 80);
        QTest::newRow("dragged out of the canvas stays on it")
            << QList<QPoint>{{20, 20}, {-40, 90}, {-50, 90}} << QPoint(0, 90);
    }

    void dragMovesTheCaptionLive()
    {
        QFETCH(QList<QPoint>, path);
        QFETCH(QPoint, end);
        MainWindow window;
        Canvas *canvas = window.canvas();
        const QImage &image = canvas->surface().image();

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
        reference.setPicture(canvas->surface().picture());
        drawCaption(reference, expected);
        QCOMPARE(window.caption().position, expected.position);
        QCOMPARE(image, reference.image()); // one caption, where the drag ended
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
        reference.setPicture(canvas->surface().picture());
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
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
