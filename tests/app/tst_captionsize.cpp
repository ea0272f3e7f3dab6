#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/mainwindow.h"
#include "app/windowlayout.h"
#include "caption/captionpainter.h"
#include "caption/captionscale.h"
#include "caption/fontfaces.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scriptedwindow.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

const QRgb pictureGrey = qRgb(128, 128, 128);
const QRgb boxBlue = qRgb(0, 0, 255); // the start-up box colour

QImage greyPicture(const QSize &size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(pictureGrey);
    return picture;
}

// Rows holding any pixel of the box colour: the box's height, as the text on
// it never covers a whole row.
int boxHeight(const QImage &image)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        rows += std::find(row, row + image.width(), boxBlue) != row + image.width();
    }
    return rows;
}

// A window whose crop offer is always declined: a large photo stays whole.
struct Harness : ScriptedWindow
{
    Harness() { window.setCropAsker(std::make_unique<ScriptedCropAsker>()); }
    QScrollBar *slider() { return window.controls().sizeSlider; }
    const QImage &image() const { return surface().image(); }
};

} // namespace

// A caption is sized against a picture that fits the canvas at the window's
// design size (248x312): on a larger one it is drawn larger by the factor
// that fits the picture there, so it reads as large against the whole photo.
class TestCaptionSize : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void theCaptionGrowsWithThePicture_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("points");
        const std::pair<QSize, double> pictures[] = {
            {QSize(200, 200), 1.0},            // the portrait's size
            {QSize(248, 312), 1.0},            // exactly the canvas
            {QSize(400, 400), 400.0 / 248},    // the narrower side of the space decides
            {QSize(4000, 3000), 4000.0 / 248}, // the width decides
            {QSize(3000, 4000), 4000.0 / 312}, // the height decides
            {QSize(6000, 4000), 6000.0 / 248}, // the width decides
        };
        for (const auto &[picture, factor] : pictures) {
            for (int points : {10, 20, 40})
                QTest::addRow("%dx%d at %d pt", picture.width(), picture.height(), points)
                    << picture << factor << points;
        }
    }

    void theCaptionGrowsWithThePicture()
    {
        QFETCH(QSize, picture);
        QFETCH(double, factor);
        QFETCH(int, points);
        Harness portrait, harness;
        portrait.window.canvas()->setPicture(greyPicture(QSize(200, 200)));
        harness.window.canvas()->setPicture(greyPicture(picture));

        // A new picture takes the caption at the next change: a change of size.
        for (Harness *window : {&portrait, &harness}) {
            window->slider()->setValue(points == 20 ? 21 : 20);
            window->slider()->setValue(points);
        }

        CaptionStyle drawn = harness.window.caption().style;
        QCOMPARE(drawn.font.size, float(points));
        drawn = scaledCaptionStyle(drawn, factor);
        const QString text = harness.window.caption().text;
        QCOMPARE(boxHeight(harness.image()), captionBoxSize(text, drawn).height());
        // As large against the picture as the portrait's caption against it.
        const double ratio = double(boxHeight(harness.image())) / boxHeight(portrait.image());
        QVERIFY2(qAbs(ratio / factor - 1) < 0.1,
                 qPrintable(QStringLiteral("%1 times the portrait's").arg(ratio)));
    }

    // The factor belongs to the picture: a larger window and a zoom leave
    // the caption's pixels as they were.
    void windowSizeAndZoomLeaveItAlone()
    {
        Harness harness;
        harness.window.resize(WindowLayout::designSize());
        harness.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window));
        harness.window.canvas()->setPicture(greyPicture(QSize(4000, 3000)));
        harness.slider()->setValue(30);
        const QImage before = harness.image().copy();

        harness.window.resize(1200, 800);
        QCoreApplication::processEvents();
        QTest::keyClick(harness.window.canvas(), Qt::Key_Equal, Qt::ControlModifier);
        QTest::keyClick(harness.window.canvas(), Qt::Key_Equal, Qt::ControlModifier);
        QVERIFY(!harness.window.canvas()->transform().isFitted());
        CaptionBox *edit = harness.window.controls().captionEdit;
        const QString text = edit->text();
        edit->setText(text + QLatin1Char('x'));
        edit->setText(text);

        QCOMPARE(harness.image(), before);
    }

    // On a photo shown reduced, a keystroke costs what the view shows: the
    // canvas paints the caption at its shown size at once, and the photo
    // gets it when typing pauses. Both show the same box.
    void typingOnAReducedPhotoShowsAtOnceAndDrawsAfterAPause()
    {
        Harness harness;
        harness.window.resize(WindowLayout::designSize());
        harness.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&harness.window));
        Canvas *canvas = harness.window.canvas();
        canvas->setPicture(greyPicture(QSize(4000, 3000)));
        harness.slider()->setValue(40);
        QVERIFY(canvas->surface().settle());
        CaptionBox *edit = harness.window.controls().captionEdit;

        edit->setText(QStringLiteral("欢迎 Velkin"));
        QVERIFY(!canvas->surface().putOff().empty());
        const QImage shownAtOnce = canvas->viewport()->grab().toImage();
        QTRY_VERIFY_WITH_TIMEOUT(canvas->surface().putOff().empty(), Canvas::settleDelayMs * 10);
        const QImage shownDrawn = canvas->viewport()->grab().toImage();

        const int expected = boxHeight(harness.image());
        QCOMPARE(expected,
                 captionBoxSize(edit->text(), scaledCaptionStyle(harness.window.caption().style,
                                                                 canvas->surface().captionScale()))
                     .height());
        const int drawnRows = boxHeight(shownDrawn);
        QVERIFY(drawnRows > 20);
        QVERIFY2(qAbs(boxHeight(shownAtOnce) - drawnRows) <= 2,
                 qPrintable(QStringLiteral("%1 rows at once, %2 drawn")
                                .arg(boxHeight(shownAtOnce))
                                .arg(drawnRows)));
    }

    // The design has no room for the size: it shows beside the thumb while
    // the slider has the focus, and a screen reader reads it as the value.
    void theSliderTellsItsSize()
    {
        Harness harness;
        harness.window.show();
        harness.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&harness.window));
        QScrollBar *slider = harness.slider();
        const auto shownSize = [slider] {
            return slider->parentWidget()->findChild<QLabel *>(QStringLiteral("sizeValue"));
        };
        QVERIFY(!shownSize() || !shownSize()->isVisible());

        slider->setFocus(Qt::TabFocusReason);
        QLabel *shown = shownSize();
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("20 磅"));
        QTest::keyClick(slider, Qt::Key_Right);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("21 磅"));
        // Above the slider, over its thumb.
        QVERIFY(shown->geometry().bottom() < slider->geometry().top());
        QVERIFY(shown->geometry().right() > slider->geometry().left());
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(slider);
        QVERIFY(reader && reader->valueInterface());
        QCOMPARE(reader->valueInterface()->currentValue().toInt(), 21);

        harness.window.canvas()->setFocus(Qt::TabFocusReason);
        QVERIFY(!shown->isVisible());
    }

    // Another picture brings its own factor; undo brings back the old
    // picture with its own.
    void undoBringsBackThePictureWithItsFactor()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString photo = folder.filePath(QStringLiteral("photo.png"));
        const QString avatar = folder.filePath(QStringLiteral("avatar.png"));
        QVERIFY(greyPicture(QSize(3000, 2000)).save(photo));
        QVERIFY(greyPicture(QSize(240, 240)).save(avatar));
        Harness harness;
        harness.bring(ScriptedWindow::Arrival::Paste, photo);
        harness.slider()->setValue(40);
        const QImage onThePhoto = harness.image().copy();
        const int photoBox = boxHeight(onThePhoto);

        harness.messages->answers << QMessageBox::Discard; // the caption on the photo
        harness.bring(ScriptedWindow::Arrival::Paste, avatar);
        QCOMPARE(harness.image().size(), QSize(240, 240));
        QVERIFY2(boxHeight(harness.image()) * 10 < photoBox,
                 qPrintable(QString::number(boxHeight(harness.image()))));

        harness.window.undo();
        QCOMPARE(harness.image(), onThePhoto);
    }
};

QTEST_MAIN(TestCaptionSize)
#include "tst_captionsize.moc"
