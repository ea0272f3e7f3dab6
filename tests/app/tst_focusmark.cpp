#include "app/canvas.h"
#include "app/focusmark.h"
#include "app/mainwindow.h"
#include "app/sizeslider.h"
#include "caption/fontfaces.h"

#include <QPlainTextEdit>
#include <QPoint>
#include <QTest>

Q_DECLARE_METATYPE(Qt::FocusReason)

namespace {

QImage shot(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// The focus mark of the canvas and the size slider: shown when the keyboard
// brings the focus, never at start-up or after a click, so the start-up
// window stays as designed.
class TestFocusMark : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void showsOnlyForTheKeyboard_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Tab") << Qt::TabFocusReason << true;
        QTest::newRow("Shift+Tab") << Qt::BacktabFocusReason << true;
        QTest::newRow("shortcut") << Qt::ShortcutFocusReason << true;
        QTest::newRow("click") << Qt::MouseFocusReason << false;
        QTest::newRow("set by the program") << Qt::OtherFocusReason << false;
    }

    void showsOnlyForTheKeyboard()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(bool, shown);
        FocusMark mark;

        mark.focusIn(reason);
        QCOMPARE(mark.isShown(), shown);
        // A dialog or menu coming and going leaves the mark as it was.
        mark.focusOut(Qt::ActiveWindowFocusReason);
        mark.focusIn(Qt::ActiveWindowFocusReason);
        QCOMPARE(mark.isShown(), shown);
        mark.focusOut(Qt::PopupFocusReason);
        QCOMPARE(mark.isShown(), shown);

        mark.clicked();
        QVERIFY(!mark.isShown());
        mark.focusIn(reason);
        mark.focusOut(Qt::TabFocusReason);
        QVERIFY(!mark.isShown());
    }

    // In the window: Tab from the last stop comes round to the canvas, Tab
    // goes on to the slider, and a click takes each mark away again.
    void tabMarksTheCanvasAndTheSlider()
    {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        Canvas *canvas = window.canvas();
        auto *slider = static_cast<SizeSlider *>(window.controls().sizeSlider);
        QVERIFY(canvas->hasFocus());
        QVERIFY(!canvas->showsFocusMark());
        const QImage canvasAtStart = shot(canvas);
        const QImage sliderAtStart = shot(slider);
        const int sizeAtStart = slider->value();

        window.controls().infoBox->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(window.controls().infoBox, Qt::Key_Tab);
        QVERIFY(canvas->hasFocus());
        QVERIFY(canvas->showsFocusMark());
        QVERIFY(shot(canvas) != canvasAtStart);

        QTest::mouseClick(canvas->viewport(), Qt::LeftButton, {}, QPoint(0, 0));
        QVERIFY(!canvas->showsFocusMark());

        slider->setFocus(Qt::TabFocusReason);
        QVERIFY(slider->showsFocusMark());
        QVERIFY(shot(slider) != sliderAtStart);
        QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(slider->width() / 2, 8));
        QVERIFY(!slider->showsFocusMark());
        slider->setValue(sizeAtStart); // the click on the track moved it
        QCOMPARE(shot(slider), sliderAtStart);
    }
};

QTEST_MAIN(TestFocusMark)
#include "tst_focusmark.moc"
