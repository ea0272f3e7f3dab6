#include "app/canvas.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QtTest>

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // Place (pixels at 96 dpi, within the parent), size, kind and text of every control.
    void controlsStandWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        auto row = [](const char *name, const char *kind, QRect rect, const QString &text = {}) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << rect
                                << text;
        };
        row("Picture1", "Canvas", {48, 48, 200, 200});
        row("Text3", "QPlainTextEdit", {72, 360, 201, 129});
        row("Frame1", "ControlPanel", {296, 48, 321, 441});
        row("Picture2", "PictureBox", {16, 24, 30, 30});
        row("Command1", "QPushButton", {80, 24, 89, 25}, "导入本地图片");
        row("Label2", "QLabel", {80, 80, 81, 17}, "输入文字：");
        row("Text1", "QLineEdit", {144, 72, 169, 25}, "   Velkin  ");
        row("Picture3", "PictureBox", {16, 128, 30, 30});
        row("Picture5", "PictureBox", {72, 128, 200, 30});
        row("Picture4", "PictureBox", {16, 184, 30, 30});
        row("Command4", "QPushButton", {88, 184, 73, 25}, "选择字体");
        row("Command3", "QPushButton", {224, 184, 73, 25}, "字体颜色");
        row("Command5", "QPushButton", {88, 232, 73, 25}, "阴影颜色");
        row("Label3", "QLabel", {88, 280, 81, 25}, "字体大小：");
        row("HScroll1", "QScrollBar", {160, 280, 153, 17});
        row("cmdGray", "QPushButton", {88, 320, 65, 25}, "黑白");
        row("Picture6", "PictureBox", {16, 360, 30, 30});
        row("Command2", "QPushButton", {88, 360, 97, 25}, "保存图片");
        row("Label1", "QLabel", {16, 416, 73, 17}, "更多头像在：");
        row("Text2", "QLineEdit", {96, 408, 129, 25}, "www.example.com");
        row("Command6", "QPushButton", {240, 408, 65, 25}, "点击复制");
    }

    void controlsStandWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        MainWindow window;

        QWidget *control = window.findChild<QWidget *>(name);

        QVERIFY(control);
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        QCOMPARE(control->geometry(), rect);
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            QCOMPARE(button->text(), text);
        if (auto *label = qobject_cast<QLabel *>(control))
            QCOMPARE(label->text(), text);
        if (auto *box = qobject_cast<QLineEdit *>(control))
            QCOMPARE(box->text(), text);
    }

    void windowFrameAndStacking()
    {
        MainWindow window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));
        QCOMPARE(window.size(), QSize(630, 497));
        QCOMPARE(window.font().pointSizeF(), 9.0);
        // Later children stand in front: the information box and the panel
        // cover a large picture, and the labels lie beneath the panel's controls.
        const QObjectList children = window.children();
        auto index = [&](const char *name) {
            return children.indexOf(window.findChild<QWidget *>(QLatin1String(name)));
        };
        QVERIFY(index("Picture1") < index("Frame1"));
        QVERIFY(index("Frame1") < index("Text3"));
        QWidget *panel = window.findChild<QWidget *>(QStringLiteral("Frame1"));
        QVERIFY(panel->children().indexOf(window.findChild<QWidget *>("Label2")) <
                panel->children().indexOf(window.findChild<QWidget *>("Text1")));
        const QString info = window.findChild<QPlainTextEdit *>("Text3")->toPlainText();
        QCOMPARE(info.count(QLatin1Char('\n')), 7);
        QVERIFY(info.startsWith(QStringLiteral("MorvaneV1.0\n\n技术支持:")));
    }

    void tabOrderFollowsTheSteps()
    {
        MainWindow window;
        const QStringList expected = {"Picture1", "Command1", "Command2", "Text1",    "Command4",
                                      "Command3", "Command5", "HScroll1", "cmdGray",  "Picture2",
                                      "Picture3", "Picture4", "Picture5", "Picture6", "Text2",
                                      "Command6", "Text3",    "Picture1"};
        QWidget *current = window.findChild<QWidget *>(expected.first());
        for (int i = 1; i < expected.size(); ++i) {
            current = current->nextInFocusChain();
            while (!(current->focusPolicy() & Qt::TabFocus))
                current = current->nextInFocusChain();
            QCOMPARE(current->objectName(), expected[i]);
        }
    }

    void startUpDrawsTheCaptionAtTwentyPoints()
    {
        MainWindow window;
        Canvas *canvas = window.canvas();
        const QImage &image = canvas->surface().image();

        QCOMPARE(window.findChild<QScrollBar *>("HScroll1")->value(), 20);
        QCOMPARE(canvas->surface().style().fontSize, 20.0f);
        QCOMPARE(canvas->surface().style().fontName, QStringLiteral("微软雅黑"));
        QCOMPARE(canvas->size(), QSize(200, 200));
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(10, 15), qRgb(0, 0, 255)); // inside the three leading spaces
        int white = 0;
        for (int x = 0; x < 100; ++x)
            white += image.pixel(x, 16) == qRgb(255, 255, 255);
        QVERIFY(white > 3);
        QVERIFY(image.pixel(150, 150) != qRgb(0, 0, 255)); // the portrait beyond the box
    }

    void pressWithAnyButtonMovesTheCaption_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }

    void pressWithAnyButtonMovesTheCaption()
    {
        QFETCH(Qt::MouseButton, button);
        MainWindow window;
        Canvas *canvas = window.canvas();

        QTest::mousePress(canvas, button, Qt::ShiftModifier, QPoint(60, 110));

        QCOMPARE(window.captionPosition().fontX, 900);
        QCOMPARE(window.captionPosition().fontY, 1650);
        QCOMPARE(canvas->surface().image().pixel(61, 111), qRgb(0, 0, 255));
        QVERIFY(canvas->surface().image().pixel(0, 0) != qRgb(0, 0, 255));
    }

    void typingRedrawsAndEmptyTextClears()
    {
        MainWindow window;
        auto *text1 = window.findChild<QLineEdit *>("Text1");
        const CanvasSurface &surface = window.canvas()->surface();

        text1->clear();
        QCOMPARE(surface.image(), surface.picture());

        QTest::keyClicks(text1, QStringLiteral("Hi"));
        QCOMPARE(surface.image().pixel(1, 1), qRgb(0, 0, 255));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
