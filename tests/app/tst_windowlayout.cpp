#include "app/windowlayout.h"

#include <QLine>
#include <QRect>
#include <QSize>
#include <QTest>
#include <QVector>

// Where the panel, the information box and the canvas space stand for a
// window size, and how the window's lines follow it.
class TestWindowLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partsFollowTheWindowSize_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QRect>("panel");
        QTest::addColumn<QRect>("infoBox");
        QTest::addColumn<QRect>("canvasSpace");
        const QRect designPanel(296, 48, 321, 441);
        const QRect designInfo(72, 360, 201, 129);
        QTest::newRow("design size")
            << QSize(630, 497) << designPanel << designInfo << QRect(48, 48, 248, 312);
        QTest::newRow("smaller than the design")
            << QSize(400, 300) << designPanel << designInfo << QRect(48, 48, 248, 312);
        QTest::newRow("wider") << QSize(1000, 497) << designPanel.translated(370, 0) << designInfo
                               << QRect(48, 48, 618, 312);
        QTest::newRow("taller") << QSize(630, 800) << designPanel << designInfo.translated(0, 303)
                                << QRect(48, 48, 248, 615);
        QTest::newRow("maximised on 1280×800")
            << QSize(1280, 772) << designPanel.translated(650, 0) << designInfo.translated(0, 275)
            << QRect(48, 48, 898, 587);
    }

    void partsFollowTheWindowSize()
    {
        QFETCH(QSize, client);
        QFETCH(QRect, panel);
        QFETCH(QRect, infoBox);
        QFETCH(QRect, canvasSpace);

        const WindowLayout layout = WindowLayout::forClientSize(client);

        QCOMPARE(layout.panel, panel);
        QCOMPARE(layout.infoBox, infoBox);
        QCOMPARE(layout.canvasSpace, canvasSpace);
        // Nothing stands in front of a picture shown in the canvas space.
        QVERIFY(!layout.canvasSpace.intersects(layout.panel));
        QVERIFY(!layout.canvasSpace.intersects(layout.infoBox));
    }

    // The cyan lines frame the canvas side: the left one runs down to the
    // window's foot and the top one on past its right edge, whatever the size;
    // their corner stays.
    void windowLinesReachTheEdges_data()
    {
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QLine>("leftLine");
        QTest::addColumn<QLine>("topLine");
        QTest::newRow("design size")
            << QSize(630, 497) << QLine(40, 40, 40, 496) << QLine(40, 40, 872, 40);
        QTest::newRow("larger") << QSize(1280, 772) << QLine(40, 40, 40, 771)
                                << QLine(40, 40, 1522, 40);
    }

    void windowLinesReachTheEdges()
    {
        QFETCH(QSize, client);
        QFETCH(QLine, leftLine);
        QFETCH(QLine, topLine);
        QVector<QLine> windowLines;
        for (const LineDesign &line : lineDesigns()) {
            if (line.parent == ControlParent::Window)
                windowLines << WindowLayout::stretchedLine(line, client);
        }

        QCOMPARE(windowLines, (QVector<QLine>{leftLine, topLine}));
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_windowlayout.moc"
