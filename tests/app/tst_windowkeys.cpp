/*
 * Checks how the main window answers the keyboard: the size slider's keys, measured against a
 * plain QScrollBar; Ctrl+O and Ctrl+S from the canvas and from the caption box; Enter, Return and
 * Space on a focused push button; and typing into a very long caption. Only the file-command test
 * needs a shown, active window and the scripted dialog provider whose recorded requests it reads.
 * The other tests build a bare MainWindow and send keys straight to the widget.
 */
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "app/sizeslider.h"
#include "caption/fontfaces.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include "picture/pictureformats.h"
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <QSignalSpy>
#include <QTest>

// Lets the data table carry the enum in a column and QFETCH read it back.
Q_DECLARE_METATYPE(FileDialogKind)

namespace {

// A shown, active window (shortcuts act only there) whose dialogs and
// messages the test answers.
struct Harness
{
    Harness()
    {
        // The raw pointer is taken before the move, because the unique_ptr is empty once ownership
        // passes to the window's dialog object.
        auto scriptedDialogs = std::make_unique<ScriptedDialogProvider>();
        dialogs = scriptedDialogs.get();
        window.dialog()->setProvider(std::move(scriptedDialogs));
        window.setMessenger(std::make_unique<ScriptedMessenger>());
        window.show();
        window.activateWindow();
        // Stored rather than asserted, so each test can QVERIFY it; qWaitForWindowActive returns
        // false if the window is not active in time.
        active = QTest::qWaitForWindowActive(&window);
    }

    MainWindow window;
    ScriptedDialogProvider *dialogs = nullptr;
    bool active = false;
};

// Sets up the witness: range 10..40 with single and page step both 1, starting at 20. Page Up and
// Page Down therefore move by one, just as the table expects; for example, Key_End ends at 40, the
// maximum. The key goes to the widget directly, so it needs no focus.
int valueAfterKey(QScrollBar &slider, int key)
{
    slider.setRange(10, 40);
    slider.setSingleStep(1);
    slider.setPageStep(1);
    slider.setValue(20);
    QTest::keyClick(&slider, Qt::Key(key));
    return slider.value();
}

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // From 20 on the 10..40 slider. Qt's plain scroll bar is the witness for
    // the keys the design already has right: they must not change.
    void sizeSliderKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("value");
        // True where the plain scroll bar reaches the same value. On the false rows the plain bar
        // must end elsewhere, so those keys must behave differently on the window's slider.
        QTest::addColumn<bool>("asAScrollBar");
        QTest::newRow("right raises") << int(Qt::Key_Right) << 21 << false;
        QTest::newRow("left lowers") << int(Qt::Key_Left) << 19 << false;
        QTest::newRow("up lowers") << int(Qt::Key_Up) << 19 << true;
        QTest::newRow("down raises") << int(Qt::Key_Down) << 21 << true;
        QTest::newRow("page up lowers") << int(Qt::Key_PageUp) << 19 << true;
        QTest::newRow("page down raises") << int(Qt::Key_PageDown) << 21 << true;
        QTest::newRow("home goes to 10") << int(Qt::Key_Home) << 10 << true;
        QTest::newRow("end goes to 40") << int(Qt::Key_End) << 40 << true;
    }

    void sizeSliderKeys()
    {
        QFETCH(int, key);
        QFETCH(int, value);
        QFETCH(bool, asAScrollBar);
        MainWindow window;
        QScrollBar *slider = window.controls().sizeSlider;
        // The slider must be the SizeSlider subclass, not a plain QScrollBar, or the comparison
        // below would witness nothing.
        QVERIFY(qobject_cast<SizeSlider *>(slider));
        slider->setFocus();

        QTest::keyClick(slider, Qt::Key(key));

        QCOMPARE(slider->value(), value);
        // The slider's value is also the caption's font size, so 21 on the slider means size
        // 21.0f.
        QCOMPARE(window.caption().style.font.size, float(value));
        QScrollBar plain(Qt::Horizontal);
        QCOMPARE(valueAfterKey(plain, key) == value, asAScrollBar);
    }

    void ctrlOAndCtrlSRunTheFileCommands_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<FileDialogKind>("dialog");
        QTest::newRow("open") << int(QKeySequence::Open) << FileDialogKind::Open;
        QTest::newRow("save") << int(QKeySequence::Save) << FileDialogKind::Save;
    }

    // From the canvas and from inside the caption box: the window's keys.
    void ctrlOAndCtrlSRunTheFileCommands()
    {
        QFETCH(int, keys);
        QFETCH(FileDialogKind, dialog);
        Harness harness;
        QVERIFY(harness.active);
        // The standard key travels through the table as an int and is cast back here.
        const QKeySequence sequence(static_cast<QKeySequence::StandardKey>(keys));

        for (QWidget *focus : {static_cast<QWidget *>(harness.window.canvas()),
                               static_cast<QWidget *>(harness.window.controls().captionEdit)}) {
            focus->setFocus();
            QTest::keySequence(focus, sequence);
        }

        // One request for each focus widget; a shortcut that fires only from one of them gives 1.
        QCOMPARE(harness.dialogs->fileRequests.size(), 2);
        for (const auto &request : harness.dialogs->fileRequests) {
            QCOMPARE(request.kind, dialog);
            // The same filters the buttons show.
            // Every readable format and 所有图片 to open; every writable one to save.
            const QString filter =
                dialog == FileDialogKind::Open ? openDialogFilter() : saveDialogFilter();
            // Integer division: for example, a filter string with four '|' gives 4/2+1 = 3 name
            // filters.
            QCOMPARE(request.nameFilters.size(), filter.count(QLatin1Char('|')) / 2 + 1);
        }
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("clicks");
        QTest::newRow("return") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << 1;
        // The keypad modifier is set as a keypad really sends it, so Enter from the keypad is
        // tested as well as Return.
        QTest::newRow("keypad enter")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 1;
        QTest::newRow("space, as before") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << 1;
        QTest::newRow("ctrl+return is no press")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << 0;
    }

    void enterPressesTheFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, clicks);
        MainWindow window;
        const WindowControls &c = window.controls();

        for (QPushButton *button : {c.openButton, c.fontButton, c.textColorButton, c.boxColorButton,
                                    c.grayButton, c.saveButton, c.copyButton}) {
            // No command runs: only the click is counted.
            QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
            QSignalSpy clicked(button, &QPushButton::clicked);
            QTest::keyClick(button, Qt::Key(key), modifiers);
            QCOMPARE(clicked.size(), clicks);
        }
    }

    void enterOnBlackAndWhiteGreysThePicture()
    {
        MainWindow window;
        QPushButton *gray = window.controls().grayButton;
        gray->setFocus();

        // Return must run the grayscale command. Equal red, green and blue at (150, 150) on the
        // start-up canvas show the command ran.
        QTest::keyClick(gray, Qt::Key_Return);

        const QRgb pixel = window.canvas()->surface().image().pixel(150, 150);
        QCOMPARE(qRed(pixel), qGreen(pixel));
        QCOMPARE(qGreen(pixel), qBlue(pixel));
    }

    void captionBoxTakesAnyLength()
    {
        MainWindow window;
        CaptionBox *captionEdit = window.controls().captionEdit;
        const QString longText(40000, QLatin1Char('x'));

        // 40000 characters is more than QLineEdit's default maxLength of 32767. The 40001 below
        // therefore holds only if the box lifts that limit.
        captionEdit->setText(longText);
        // Moves the cursor to the end without selecting, so the typed 'y' is appended and replaces
        // nothing.
        captionEdit->end(false);
        QTest::keyClick(captionEdit, Qt::Key_Y);

        QCOMPARE(window.caption().text.size(), 40001);
        QVERIFY(window.caption().text.endsWith(QLatin1Char('y')));
    }
};

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
