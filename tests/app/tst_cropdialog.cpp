/*
 * Drives CropDialog and its CropArea child the way a user would, finding widgets by object name
 * and checking results through frame() in picture pixels, frameOnScreen() in area pixels, and
 * cutOut() and choices(). Most cases use a 2400×1800 quadrants picture. The area fits it to
 * 640×480, 3.75 picture pixels per screen pixel, inside a 5-pixel rim. The default centred
 * 1800-square frame therefore sits at (85, 5, 480, 480) on screen. The quadrant colours run 0
 * top-left, 1 top-right, 2 bottom-left, 3 bottom-right. Key and mouse cases show the dialog and
 * wait for exposure before sending events.
 */
#include "app/croparea.h"
#include "app/cropdialog.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPainter>
#include <QPoint>
#include <QPushButton>
#include <QRect>
#include <QSize>
#include <QTest>

// Registers both types as metatypes so QTest data columns and QFETCH can hold them.
Q_DECLARE_METATYPE(PictureStep)
Q_DECLARE_METATYPE(CropChoices)

class TestCropDialog : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsThePhotoFittedWithItsChoices()
    {
        // The dialog is never shown here, so the area's size and the frame are already settled by
        // the constructor alone.
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));
        auto *dontAsk = dialog.findChild<QCheckBox *>(QStringLiteral("dontAskBox"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();

        QCOMPARE(dialog.windowTitle(), QStringLiteral("裁剪头像"));
        QVERIFY(area && sizes && dontAsk && buttons);
        // 2400 / 640 = 1800 / 480 = 3.75 fits the photo to 640×480, and a 5-pixel rim on every
        // side makes 650×490.
        QCOMPARE(area->size(), QSize(650, 490)); // the photo and a rim for the handles
        // The default frame is the largest centred square: its side is the shorter side, 1800, and
        // its left is (2400 − 1800) / 2 = 300.
        QCOMPARE(dialog.frame(), QRect(300, 0, 1800, 1800));
        QStringList offered;
        for (int i = 0; i < sizes->count(); ++i)
            offered << sizes->itemText(i);
        // The last entry names the frame's own pixel size, so its text changes with the frame; the
        // other cases reach it as index 5.
        QCOMPARE(offered, (QStringList{"200×200", "400×400", "512×512", "640×640", "1024×1024",
                                       "选框原始像素（1800×1800）"}));
        // With no choices passed in, the box starts on the second entry, 400×400.
        QCOMPARE(sizes->currentText(), QStringLiteral("400×400"));
        QCOMPARE(dontAsk->text(), QStringLiteral("不再询问"));
        QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("roundPreviewBox"))->text(),
                 QStringLiteral("圆形预览"));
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
        // Fifty Shift+Minus presses bring the frame down to 16×16; the position asserted below
        // shows the shrinking keeps the centre at the photo's centre (1200, 900).
        for (int i = 0; i < 50; ++i)
            QTest::keyClick(area, Qt::Key_Minus, Qt::ShiftModifier);
        QCOMPARE(dialog.frame().size(), QSize(16, 16));
        // Right moves one screen pixel, which is 4 picture pixels; Shift+Down moves ten screen
        // pixels, which is 40.
        QTest::keyClick(area, Qt::Key_Right);
        QTest::keyClick(area, Qt::Key_Down, Qt::ShiftModifier);
        const QRect moved = dialog.frame();
        // 1192 and 892 are 1200 − 8 and 900 − 8, the top-left of a 16×16 frame centred on the
        // photo, before the two moves are added.
        QCOMPARE(moved.topLeft(), QPoint(1192 + 4, 892 + 40));
        QCOMPARE(sizes->itemText(5), QStringLiteral("选框原始像素（16×16）"));

        // Index 0 scales the 16-pixel frame up to 200×200. The cut's centre maps back to picture
        // (1204, 940), right of x = 1200 and below y = 900, so it takes the bottom-right colour,
        // index 3.
        sizes->setCurrentIndex(0);
        const QImage cut = dialog.cutOut();
        QCOMPARE(cut.size(), QSize(200, 200));
        QCOMPARE(cut.pixel(100, 100), fixtures::quadrantColours[3]);
        // Index 5 keeps the frame's own 16×16 pixels unscaled.
        sizes->setCurrentIndex(5);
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
        // 300 / 3.75 + 5 = 85 from the left, 0 + 5 from the top, and 1800 / 3.75 = 480 wide.
        QCOMPARE(onScreen, QRect(85, 5, 480, 480));

        // The bottom-right corner dragged up-left to a quarter-size frame.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(565, 485));
        // The press at (565, 485) is the frame's bottom-right corner, 85 + 480 and 5 + 480. Moving
        // it 360 screen pixels up and left takes 360 × 3.75 = 1350 off the 1800 side, which leaves
        // 450 with the top-left held fixed.
        QTest::mouseMove(area, QPoint(205, 125));
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(205, 125));
        QCOMPARE(dialog.frame(), QRect(300, 0, 450, 450));

        // Then carried by its inside to the bottom-right quarter and past the edge.
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
        // (100, 50) lies inside the shrunken frame, now screen 85..205 by 5..125. The drag runs
        // far past the photo and the frame stops against its edges: 2400 − 450 = 1950 and 1800 −
        // 450 = 1350.
        QTest::mouseMove(area, QPoint(700, 700));
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(639, 479));
        QCOMPARE(dialog.frame(), QRect(1950, 1350, 450, 450));
        // The default 400×400 cut's centre (200, 200) falls in the bottom-right quarter.
        QCOMPARE(dialog.cutOut().pixel(200, 200), fixtures::quadrantColours[3]);
    }

    // Short of memory for the smooth preview, the photo is still shown whole,
    // scaled as it is drawn.
    void previewShownWhenMemoryIsShort()
    {
        // The shortage exists before the dialog does, so View fails throughout construction; the
        // area must still draw the whole photo by scaling while it paints.
        SimulatedMemoryShortage shortage(PictureStep::View);
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));

        QCOMPARE(area->size(), QSize(650, 490));
        // grab() renders the unshown widget; converting to RGB32 gives opaque values comparable
        // with the fixture colours.
        const QImage shown = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Quarter centres, all inside the frame, so not dimmed.
        QCOMPARE(shown.pixel(5 + 200, 5 + 120), fixtures::quadrantColours[0]);
        // On the 640×480 photo the halves split at x = 320 and y = 240. The points 200 and 440 lie
        // on either side of that split and within the frame's screen span of 80..560. The added 5
        // is the rim.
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
        // A 1200×1000 picture gets a 1000×1000 frame. A failing Cut stops every output, while a
        // failing Scale stops only entries that resize. Index 5, the frame's own pixels, therefore
        // still yields 1000×1000.
        QTest::newRow("cutting, frame's own pixels") << PictureStep::Cut << 5 << false;
        QTest::newRow("cutting, scaled to 200") << PictureStep::Cut << 0 << false;
        QTest::newRow("scaling to 400") << PictureStep::Scale << 1 << false;
        QTest::newRow("frame's own pixels need no scaling") << PictureStep::Scale << 5 << true;
    }

    void cutOutIsNullWhenMemoryIsShort()
    {
        QFETCH(PictureStep, step);
        QFETCH(int, output);
        QFETCH(bool, made);
        CropDialog dialog(fixtures::quadrants(1200, 1000));
        dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"))->setCurrentIndex(output);

        // The shortage starts after construction, so only cutOut() meets it; it ends when the test
        // returns.
        SimulatedMemoryShortage shortage(step);
        const QImage cut = dialog.cutOut();

        QCOMPARE(cut.isNull(), !made);
        if (made)
            QCOMPARE(cut.size(), QSize(1000, 1000));
    }

    // The window opens on the choices it is given, a side it does not offer
    // as the usual 400, and reports what the person leaves in it.
    void opensOnItsChoicesAndReportsThem_data()
    {
        // Braced CropChoices rows give the side, then roundPreview, then dontAskAgain; the first
        // row checks that the default-built choices come back unchanged.
        QTest::addColumn<CropChoices>("start");
        QTest::addColumn<CropChoices>("shown");
        QTest::newRow("as at first") << CropChoices() << CropChoices();
        QTest::newRow("640, round, don't ask")
            << CropChoices{640, true, true} << CropChoices{640, true, true};
        QTest::newRow("frame's own pixels") << CropChoices{CropSizes::framePixels, false, false}
                                            << CropChoices{CropSizes::framePixels, false, false};
        // 300 is not among the offered sides, so the dialog opens on 400 and keeps the two flags
        // as given.
        QTest::newRow("a side not offered")
            << CropChoices{300, true, false} << CropChoices{400, true, false};
    }

    void opensOnItsChoicesAndReportsThem()
    {
        QFETCH(CropChoices, start);
        QFETCH(CropChoices, shown);
        CropDialog dialog(fixtures::quadrants(1200, 1100), start);
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));
        auto *round = dialog.findChild<QCheckBox *>(QStringLiteral("roundPreviewBox"));
        auto *dontAsk = dialog.findChild<QCheckBox *>(QStringLiteral("dontAskBox"));

        QCOMPARE(dialog.choices(), shown);
        QCOMPARE(area->showsRoundPreview(), shown.roundPreview);

        // Index 3 is 640. Each click toggles its box, so the expected flags are the negations of
        // those shown at the start; the area's round preview follows the box at once.
        sizes->setCurrentIndex(3);
        round->click();
        dontAsk->click();
        const CropChoices changed{640, !shown.roundPreview, !shown.dontAskAgain};
        QCOMPARE(dialog.choices(), changed);
        QCOMPARE(area->showsRoundPreview(), changed.roundPreview);
    }

    // Each side offered is the cut-out's size; the frame's own pixels keep
    // the frame's size.
    void cutsToEachOfferedSize()
    {
        // 1500×1100 gives an 1100-square frame, so the last entry cuts 1100×1100 while the others
        // cut their fixed sides regardless of the frame.
        CropDialog dialog(fixtures::quadrants(1500, 1100));
        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));
        QList<QSize> cut;
        for (int i = 0; i < sizes->count(); ++i) {
            sizes->setCurrentIndex(i);
            cut << dialog.cutOut().size();
        }
        QCOMPARE(cut,
                 (QList<QSize>{
                     {200, 200}, {400, 400}, {512, 512}, {640, 640}, {1024, 1024}, {1100, 1100}}));
    }

    // The round preview dims the frame's corners outside the circle and
    // leaves its middle and its edges' middles alone; the cut-out stays
    // square and whole.
    void roundPreviewDimsTheCornersOnly()
    {
        const QImage photo = fixtures::quadrants(1200, 900);
        // Two dialogs on the same picture, differing only in roundPreview, let each screen pixel
        // be compared between a plain and a round drawing.
        CropDialog plain(photo, CropChoices{640, false, false});
        CropDialog round(photo, CropChoices{640, true, false});
        // Grabs the area without showing its dialog and pairs the image with the frame's screen
        // rectangle.
        const auto shown = [](const CropDialog &dialog) {
            auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
            return std::make_pair(area->grab().toImage().convertToFormat(QImage::Format_RGB32),
                                  area->frameOnScreen());
        };
        const auto [plainShot, frame] = shown(plain);
        const auto [roundShot, roundFrame] = shown(round);
        // The round preview changes only the drawing, never the frame's place.
        QCOMPARE(roundFrame, frame);

        // 1200×900 fits to 640×480, so the 900 frame is 480 on screen and the circle's radius is
        // 240. A point 12 pixels in from a corner lies about 228 × √2 ≈ 322 from the centre,
        // outside the circle, so it must come out darker.
        const QPoint insideCorners[] = {
            frame.topLeft() + QPoint(12, 12), frame.topRight() + QPoint(-12, 12),
            frame.bottomLeft() + QPoint(12, -12), frame.bottomRight() + QPoint(-12, -12)};
        for (const QPoint &at : insideCorners)
            QVERIFY2(
                qGray(roundShot.pixel(at)) < qGray(plainShot.pixel(at)),
                qPrintable(QStringLiteral("corner at %1,%2 not dimmed").arg(at.x()).arg(at.y())));
        // The centre, and points 12 pixels in from the middles of the top and left edges, are at
        // most 228 from the centre. That is inside the radius of 240, so these pixels must match
        // the plain shot exactly.
        const QPoint untouched[] = {frame.center(), QPoint(frame.center().x(), frame.top() + 12),
                                    QPoint(frame.left() + 12, frame.center().y())};
        for (const QPoint &at : untouched)
            QCOMPARE(roundShot.pixel(at), plainShot.pixel(at));

        // The cut-out ignores the preview shape. Its pixel (2, 2) comes from near the frame's
        // top-left at picture x 150, inside the top-left quarter.
        const QImage cut = round.cutOut();
        QCOMPARE(cut.size(), QSize(640, 640));
        QCOMPARE(cut, plain.cutOut());
        QCOMPARE(cut.pixel(2, 2), fixtures::quadrantColours[0]);
    }

    // The pointer shows what a press would do: resize at a corner, move
    // inside, nothing special beside the frame.
    void cursorShowsWhatAPressWouldDo_data()
    {
        QTest::addColumn<QPoint>("offset"); // from the frame's top-left on screen
        QTest::addColumn<int>("shape");
        // The frame is 480 screen pixels square, so offsets 0 and 480 land on its corners.
        // Top-left and bottom-right share one diagonal cursor, and the other two corners share the
        // other.
        QTest::newRow("top-left corner") << QPoint(0, 0) << int(Qt::SizeFDiagCursor);
        QTest::newRow("bottom-right corner") << QPoint(480, 480) << int(Qt::SizeFDiagCursor);
        QTest::newRow("top-right corner") << QPoint(480, 0) << int(Qt::SizeBDiagCursor);
        QTest::newRow("bottom-left corner") << QPoint(0, 480) << int(Qt::SizeBDiagCursor);
        QTest::newRow("inside") << QPoint(240, 200) << int(Qt::SizeAllCursor);
        // −40 from the frame's left is area x 45, still over the photo, which starts at 5, but
        // outside the frame.
        QTest::newRow("beside") << QPoint(-40, 200) << int(Qt::ArrowCursor);
    }

    void cursorShowsWhatAPressWouldDo()
    {
        QFETCH(QPoint, offset);
        QFETCH(int, shape);
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));

        // A move with no button pressed is enough to set the cursor; the dialog is shown so the
        // area receives the move.
        QTest::mouseMove(area, area->frameOnScreen().topLeft() + offset);

        QCOMPARE(int(area->cursor().shape()), shape);
    }
};

// QTEST_MAIN builds the application object and runs the private slots in declaration order, each
// _data slot feeding the slot of the same name.
QTEST_MAIN(TestCropDialog)
#include "tst_cropdialog.moc"
