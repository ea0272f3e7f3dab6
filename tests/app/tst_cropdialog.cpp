#include "app/croparea.h"
#include "app/cropdialog.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(PictureStep)

class TestCropDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePhotoFittedWithItsChoices()
    {
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));
        auto *dontAsk = dialog.findChild<QCheckBox *>(QStringLiteral("dontAskBox"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();

        QCOMPARE(dialog.windowTitle(), QStringLiteral("裁剪头像"));
        QVERIFY(area && sizes && dontAsk && buttons);
        QCOMPARE(area->size(), QSize(650, 490)); // the photo and a rim for the handles
        QCOMPARE(dialog.frame(), QRect(300, 0, 1800, 1800));
        QCOMPARE(sizes->count(), 4);
        QCOMPARE(sizes->itemText(3), QStringLiteral("选框原始像素（1800×1800）"));
        QCOMPARE(dontAsk->text(), QStringLiteral("不再询问"));
        QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
    }

    // Keys move and size the frame by screen pixels of the fitted photo
    // (here 2400 / 640, so 4 picture pixels), and the cut-out follows.
    void keysMoveTheFrameAndTheCutFollows()
    {
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));

        QTest::keyClick(area, Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(dialog.frame(), QRect(300, 0, 1800, 1800)); // already as tall as the photo
        QTest::keyClick(area, Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier);
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(area, Qt::Key_Minus, Qt::ShiftModifier);
        QCOMPARE(dialog.frame().size(), QSize(16, 16));
        QTest::keyClick(area, Qt::Key_Right);
        QTest::keyClick(area, Qt::Key_Down, Qt::ShiftModifier);
        const QRect moved = dialog.frame();
        QCOMPARE(moved.topLeft(), QPoint(1192 + 4, 892 + 40));
        QCOMPARE(sizes->itemText(3), QStringLiteral("选框原始像素（16×16）"));

        sizes->setCurrentIndex(0);
        const QImage cut = dialog.cutOut();
        QCOMPARE(cut.size(), QSize(200, 200));
        QCOMPARE(cut.pixel(100, 100), fixtures::quadrantColours[3]);
        sizes->setCurrentIndex(3);
        QCOMPARE(dialog.cutOut().size(), QSize(16, 16));
    }

    // Dragging inside moves the frame; dragging a corner resizes it.
    void mouseMovesAndResizes()
    {
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        const QRect onScreen = area->frameOnScreen();
        QCOMPARE(onScreen, QRect(85, 5, 480, 480));

        // The bottom-right corner dragged up-left to a quarter-size frame.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(565, 485));
        QTest::mouseMove(area, QPoint(205, 125));
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(205, 125));
        QCOMPARE(dialog.frame(), QRect(300, 0, 450, 450));

        // Then carried by its inside to the bottom-right quarter and past the edge.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        QTest::mouseMove(area, QPoint(700, 700));
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(639, 479));
        QCOMPARE(dialog.frame(), QRect(1950, 1350, 450, 450));
        QCOMPARE(dialog.cutOut().pixel(200, 200), fixtures::quadrantColours[3]);
    }

    // Short of memory for the smooth preview, the photo is still shown whole,
    // scaled as it is drawn.
    void previewShownWhenMemoryIsShort()
    {
        SimulatedMemoryShortage shortage(PictureStep::View);
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));

        QCOMPARE(area->size(), QSize(650, 490));
        const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Quarter centres, all inside the frame, so not dimmed.
        QCOMPARE(shown.pixel(5 + 200, 5 + 120), fixtures::quadrantColours[0]);
        QCOMPARE(shown.pixel(5 + 440, 5 + 120), fixtures::quadrantColours[1]);
        QCOMPARE(shown.pixel(5 + 200, 5 + 360), fixtures::quadrantColours[2]);
        QCOMPARE(shown.pixel(5 + 440, 5 + 360), fixtures::quadrantColours[3]);
    }

    // A cut-out that memory is short for is no cut-out at all.
    void cutOutIsNullWhenMemoryIsShort_data()
    {
        QTest::addColumn<PictureStep>("step");
        QTest::addColumn<int>("output"); // index in the output size box
        QTest::addColumn<bool>("made");
        QTest::newRow("cutting, frame's own pixels") << PictureStep::Cut << 3 << false;
        QTest::newRow("cutting, scaled to 200") << PictureStep::Cut << 0 << false;
        QTest::newRow("scaling to 400") << PictureStep::Scale << 1 << false;
        QTest::newRow("frame's own pixels need no scaling") << PictureStep::Scale << 3 << true;
    }

    void cutOutIsNullWhenMemoryIsShort()
    {
        QFETCH(PictureStep, step);
        QFETCH(int, output);
        QFETCH(bool, made);
        CropDialog dialog(fixtures::quadrants(1200, 1000));
        dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"))->setCurrentIndex(output);

        SimulatedMemoryShortage shortage(step);
        const QImage cut = dialog.cutOut();

        QCOMPARE(cut.isNull(), !made);
        if (made)
            QCOMPARE(cut.size(), QSize(1000, 1000));
    }

    void reportsDontAskAgain()
    {
        CropDialog dialog(fixtures::quadrants(1200, 1100));
        auto *dontAsk = dialog.findChild<QCheckBox *>(QStringLiteral("dontAskBox"));

        QVERIFY(!dialog.dontAskAgain());
        dontAsk->click();
        QVERIFY(dialog.dontAskAgain());
        dialog.setDontAskAgain(false);
        QVERIFY(!dontAsk->isChecked());
    }
};

QTEST_MAIN(TestCropDialog)
#include "tst_cropdialog.moc"
