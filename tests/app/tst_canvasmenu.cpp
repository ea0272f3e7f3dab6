/*
 * Drives the canvas menu through a shown main window the way a user would, checking what opens,
 * what each entry changes, what undo takes back and what is written to the settings file. Each
 * test builds a Harness over a settings file that init names afresh, so remembered choices from
 * one test or data row never become the next one's starting state. The harness answers dialogs,
 * messages, the clipboard and the crop window from scripts the test fills in before choosing an
 * entry. Canvas pixels are checked against drawnAfresh, a caption drawn once over the same picture
 * on a separate surface.
 */
#include "app/rememberedchoices.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/canvasmenudriver.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scriptedwindow.h"

#include <QMimeData>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

using CanvasMenuDriver::Opening;

// Registered so QTest data columns and QFETCH can carry these types.
Q_DECLARE_METATYPE(Opening)
Q_DECLARE_METATYPE(CaptionStyle)

namespace {

// A shown window with its choices kept in a file of the test's own, its
// dialogs, clipboard and crop window answered by the test.
struct Harness : ScriptedWindow
{
    // The settings file given here is where RememberedChoices reads and writes, so the test can
    // later open the same file to see what was remembered.
    explicit Harness(const QString &settingsFile)
        : ScriptedWindow(std::make_unique<RememberedChoices>(settingsFile))
    {
        auto scriptedCrops = std::make_unique<ScriptedCropAsker>();
        crops = scriptedCrops.get();
        // The window takes ownership of the crop asker; crops keeps a plain pointer to it, usable
        // while the window lives.
        window.setCropAsker(std::move(scriptedCrops));
        window.show();
        // Kept rather than asserted here, so tests that rely on painting or menus verify it
        // themselves.
        exposed = QTest::qWaitForWindowExposed(&window);
    }

    // Tests wrap this in QVERIFY, so an entry that cannot be chosen fails the test.
    bool choose(const QString &entry) { return CanvasMenuDriver::choose(window, entry); }

    ScriptedCropAsker *crops = nullptr;
    bool exposed = false;
};

// What the canvas must show for this caption: its picture with the caption
// drawn afresh.
QImage drawnAfresh(const CanvasSurface &surface, const Caption &caption)
{
    // A separate surface holding only the current picture, so the expected image is the caption
    // drawn once over the bare picture.
    CanvasSurface reference;
    reference.setPicture(surface.picture());
    drawCaption(reference, caption);
    return reference.image();
}

QString describe(const CaptionStyle &s)
{
    // Turns the style into text so that a failed QCOMPARE prints which part differs; it omits
    // other fields, so callers also compare the styles with ==.
    return QStringLiteral("box %1 %2, outline %3 %4")
        .arg(s.boxShown ? "shown" : "off", s.boxColor.name(QColor::HexArgb),
             s.strokeColor.isValid() ? s.strokeColor.name(QColor::HexArgb) : "none")
        .arg(s.strokeWidth);
}

// Each command entry as a row; what it must have done is checked per command.
enum class Command { Crop, Undo, Redo, Copy, Paste, Fit, ActualPixels };

} // namespace

// Lets Command be a data column.
Q_DECLARE_METATYPE(Command)

// The canvas menu, driven through the window as a person would.
class TestCanvasMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // Every settings file lives in this folder and goes when it does.
        QVERIFY(m_folder.isValid());
    }

    // init runs before every test function and every data row, so the counter gives 1.conf, 2.conf
    // and so on, a fresh file each time.
    void init() { m_settings = m_folder.filePath(QStringLiteral("%1.conf").arg(++m_count)); }

    // The right button opens the menu where it was pressed and leaves the
    // caption where it was; the Menu key opens it as well.
    void opensWithItsEntriesAndKeys_data()
    {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("right click") << Opening::RightClick;
        QTest::newRow("Menu key") << Opening::MenuKey;
    }

    void opensWithItsEntriesAndKeys()
    {
        QFETCH(Opening, opening);
        Harness harness(m_settings);
        QVERIFY(harness.exposed);
        // copy() takes the pixels as they are now, independent of later drawing on the surface.
        const QImage before = harness.surface().image().copy();

        QMenu *menu = CanvasMenuDriver::open(harness.window, opening, QPoint(120, 150));

        QVERIFY(menu);
        QVERIFY(menu->isVisible());
        QStringList entries;
        QStringList keys;
        for (const QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            entries << action->text();
            keys << action->shortcut().toString();
        }
        // Separators are skipped, so the lists hold only real entries, in menu order; the five
        // style entries carry no key.
        QCOMPARE(entries, (QStringList{"显示文字框", "文字框颜色…", "描边颜色…", "描边宽度",
                                       "无描边", "裁剪头像", "撤销", "重做", "复制图片", "粘贴图片",
                                       "适合窗口", "实际像素", "圆形预览"}));
        QCOMPARE(keys, (QStringList{"", "", "", "", "", "Ctrl+R", "Ctrl+Z", "Ctrl+Y", "Ctrl+C",
                                    "Ctrl+V", "Ctrl+0", "Ctrl+1", ""}));
        // The first style has the box shown and no outline; "2 像素", not among the top-level
        // entries, is unchecked because no width applies without an outline.
        QVERIFY(CanvasMenuDriver::entry(menu, "显示文字框")->isChecked());
        QVERIFY(CanvasMenuDriver::entry(menu, "无描边")->isChecked());
        QVERIFY(!CanvasMenuDriver::entry(menu, "2 像素")->isChecked());
        // Opening the menu must not move the caption, change a pixel or add an undo step.
        QCOMPARE(harness.window.caption().position, CaptionPosition());
        QCOMPARE(harness.surface().image(), before);
        QCOMPARE(harness.window.history().undoSteps(), 0);
        menu->hide();
    }

    // Each style entry changes the caption's style and nothing else, draws it
    // at once, is one step that undo takes back whole, and is remembered.
    void styleEntriesAreOneStepAndRemembered_data()
    {
        QTest::addColumn<QStringList>("before"); // entries chosen first
        QTest::addColumn<QString>("entry");
        // QColor() in rows whose entry opens no colour dialog.
        QTest::addColumn<QColor>("answer"); // the colour dialog's, if it is asked
        QTest::addColumn<CaptionStyle>("expected");
        const CaptionStyle start;
        CaptionStyle boxOff = start;
        boxOff.boxShown = false;
        CaptionStyle outlined = start;
        outlined.strokeColor = Qt::black;
        outlined.strokeWidth = 3.0;
        CaptionStyle redOutline = start;
        redOutline.strokeColor = Qt::red;
        // Choosing a colour alone gives the outline the default width.
        redOutline.strokeWidth = CaptionStyle::defaultStrokeWidth;
        CaptionStyle widerRed = redOutline;
        widerRed.strokeWidth = 6.0;
        CaptionStyle translucent = start;
        translucent.boxColor = QColor(255, 0, 0, 128);

        QTest::newRow("box off") << QStringList{} << "显示文字框" << QColor() << boxOff;
        QTest::newRow("box back on")
            << QStringList{"显示文字框"} << "显示文字框" << QColor() << start;
        QTest::newRow("outline width alone") << QStringList{} << "3 像素" << QColor() << outlined;
        QTest::newRow("outline colour alone")
            << QStringList{} << "描边颜色…" << QColor(Qt::red) << redOutline;
        QTest::newRow("wider outline keeps its colour")
            << QStringList{"描边颜色…"} << "6 像素" << QColor() << widerRed;
        // After a 3-pixel outline, "无描边" brings the style back to exactly the starting one.
        QTest::newRow("no outline") << QStringList{"3 像素"} << "无描边" << QColor() << start;
        QTest::newRow("translucent box")
            << QStringList{} << "文字框颜色…" << QColor(255, 0, 0, 128) << translucent;
        // Alpha 0 takes the box away; its colour stays for "显示文字框".
        QTest::newRow("clear box colour")
            << QStringList{} << "文字框颜色…" << QColor(0, 255, 0, 0) << boxOff;
    }

    void styleEntriesAreOneStepAndRemembered()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, entry);
        QFETCH(QColor, answer);
        QFETCH(CaptionStyle, expected);
        Harness harness(m_settings);
        harness.click(QPoint(20, 40)); // away from the corner, so a redraw at the wrong place shows
        // Any earlier entry that opens the colour dialog gets red, so "wider outline keeps its
        // colour" starts from redOutline.
        harness.dialogs->colorAnswers = {QColor(Qt::red)};
        for (const QString &earlier : before)
            QVERIFY(harness.choose(earlier));
        // Only now the row's own answer replaces the script, for the entry under test.
        harness.dialogs->colorAnswers = {answer};
        const Caption captionBefore = harness.window.caption();
        const QImage canvasBefore = harness.surface().image().copy();
        const int steps = harness.window.history().undoSteps();

        QVERIFY(harness.choose(entry));

        const Caption caption = harness.window.caption();
        // describe gives a readable failure message; the == below also covers fields describe
        // leaves out.
        QCOMPARE(describe(caption.style), describe(expected));
        QVERIFY(caption.style == expected);
        QCOMPARE(caption.text, captionBefore.text);
        QCOMPARE(caption.position, captionBefore.position);
        // The canvas must change, so matching drawnAfresh cannot pass on an untouched canvas.
        QVERIFY(harness.surface().image() != canvasBefore);
        QCOMPARE(harness.surface().image(), drawnAfresh(harness.surface(), caption));
        QCOMPARE(harness.window.history().undoSteps(), steps + 1);
        // A fresh reader over the file shows the style was written at once, not only when the
        // window closes.
        QCOMPARE(describe(RememberedChoices(m_settings).captionStyle()), describe(expected));

        // One undo must restore both the whole caption and the exact pixels.
        harness.window.undo();

        QVERIFY(harness.window.caption() == captionBefore);
        QCOMPARE(harness.surface().image(), canvasBefore);
    }

    // The command entries run what their keys run.
    void commandEntriesDoWhatTheirKeysDo_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<Command>("command");
        QTest::newRow("crop") << "裁剪头像" << Command::Crop;
        QTest::newRow("undo") << "撤销" << Command::Undo;
        QTest::newRow("redo") << "重做" << Command::Redo;
        QTest::newRow("copy") << "复制图片" << Command::Copy;
        QTest::newRow("paste") << "粘贴图片" << Command::Paste;
        QTest::newRow("fit") << "适合窗口" << Command::Fit;
        QTest::newRow("actual pixels") << "实际像素" << Command::ActualPixels;
    }

    void commandEntriesDoWhatTheirKeysDo()
    {
        QFETCH(QString, entry);
        QFETCH(Command, command);
        Harness harness(m_settings);
        // The expected caption position for the click below: the view point scaled by 15 on each
        // axis, as also asserted after redo further down.
        const CaptionPosition pressed{30 * 15, 40 * 15};
        harness.click(QPoint(30, 40));
        // Undoing the click first leaves a step for redo to take.
        if (command == Command::Redo)
            harness.window.undo();
        if (command == Command::Paste) {
            // Pasting replaces the picture and the click is unsaved, so the window asks; Discard
            // lets the paste go on.
            harness.messages->answers << QMessageBox::Discard; // the press is unsaved work
            // A 90×70 PNG, whose size is checked after the paste.
            harness.clipboard->held = std::make_unique<QMimeData>();
            harness.clipboard->held->setData(QStringLiteral("image/png"),
                                             fixtures::encode(fixtures::quadrants(90, 70), "png"));
        }
        if (command == Command::Fit || command == Command::ActualPixels) {
            // A 900×700 picture; Fit starts from actual pixels, so a zoom below 1 afterwards comes
            // from the entry.
            QVERIFY(harness.window.canvas()->setPicture(fixtures::quadrants(900, 700)));
            if (command == Command::Fit)
                harness.window.canvas()->showActualPixels();
        }

        QVERIFY(harness.choose(entry));

        const Canvas *canvas = harness.window.canvas();
        switch (command) {
        case Command::Crop:
            // The crop window was asked once, with the 200×200 picture shown.
            QCOMPARE(harness.crops->photoSizes, (QVector<QSize>{QSize(200, 200)}));
            break;
        case Command::Undo:
            QCOMPARE(harness.window.caption().position, CaptionPosition());
            break;
        case Command::Redo:
            QCOMPARE(harness.window.caption().position, pressed);
            break;
        case Command::Copy:
            QCOMPARE(harness.clipboard->copied.size(), 1);
            // Both sides converted to RGB32 so only the visible colours are compared, not the
            // format or alpha of the copied image.
            QCOMPARE(harness.clipboard->copied.first().convertToFormat(QImage::Format_RGB32),
                     harness.surface().image().convertToFormat(QImage::Format_RGB32));
            break;
        case Command::Paste:
            QCOMPARE(harness.surface().picture().size(), QSize(90, 70));
            break;
        case Command::Fit:
            QVERIFY(canvas->transform().zoom() < 1.0);
            break;
        case Command::ActualPixels:
            QCOMPARE(canvas->transform().zoom(), 1.0);
            break;
        }
    }

    // "撤销" and "重做" are offered only while they would change something,
    // the way the window's history stands each time the menu opens.
    void undoAndRedoAreOfferedOnlyWhenThereIsAStep()
    {
        Harness harness(m_settings);
        QVERIFY(harness.exposed);
        // Opens the menu anew each time so the enabled state reflects the history now; "-" marks a
        // disabled entry.
        const auto offered = [&harness] {
            QMenu *menu = CanvasMenuDriver::open(harness.window, Opening::MenuKey);
            const QString undo = CanvasMenuDriver::entry(menu, QStringLiteral("撤销"))->isEnabled()
                                     ? QStringLiteral("undo")
                                     : QStringLiteral("-");
            const QString redo = CanvasMenuDriver::entry(menu, QStringLiteral("重做"))->isEnabled()
                                     ? QStringLiteral("redo")
                                     : QStringLiteral("-");
            menu->hide();
            return undo + ' ' + redo;
        };

        // A new window has nothing to undo or redo; the click then adds one step, undo moves it to
        // redo, redo moves it back.
        QCOMPARE(offered(), QStringLiteral("- -"));
        harness.click(QPoint(30, 40));
        QCOMPARE(offered(), QStringLiteral("undo -"));
        QVERIFY(harness.choose(QStringLiteral("撤销")));
        QCOMPARE(harness.window.caption().position, CaptionPosition());
        QCOMPARE(offered(), QStringLiteral("- redo"));
        QVERIFY(harness.choose(QStringLiteral("重做")));
        QCOMPARE(harness.window.caption().position, (CaptionPosition{30 * 15, 40 * 15}));
        QCOMPARE(offered(), QStringLiteral("undo -"));
    }

    // "圆形预览" dims what a round avatar leaves out of the square in the
    // middle of the view, and only the view: no step, the composed image
    // unchanged. It is remembered for the next window; off at first.
    void roundOverlayShowsTheCircleAndIsRemembered()
    {
        // The view without the overlay, compared later with a second window's view, which shows
        // the same picture at the same zoom.
        QImage plainView;
        {
            // Scoped so this window is destroyed before the next one starts, leaving only the
            // settings file to carry the choice over.
            Harness harness(m_settings);
            QVERIFY(harness.exposed);
            QVERIFY(!harness.window.canvas()->showsRoundOverlay());
            plainView = harness.window.canvas()->viewport()->grab().toImage().convertToFormat(
                QImage::Format_RGB32);
            const QImage composed = harness.surface().image().copy();

            QVERIFY(harness.choose(QStringLiteral("圆形预览")));

            QVERIFY(harness.window.canvas()->showsRoundOverlay());
            QCOMPARE(harness.surface().image(), composed);
            QCOMPARE(harness.window.history().undoSteps(), 0);
            // The overlay is a view setting, so the picture is not marked as changed.
            QVERIFY(!harness.window.hasUnsavedChanges());
        }
        // Read after the window is gone, from the file alone.
        QVERIFY(RememberedChoices(m_settings).roundOverlay());

        Harness next(m_settings);
        QVERIFY(next.exposed);
        QVERIFY(next.window.canvas()->showsRoundOverlay());
        QMenu *menu = CanvasMenuDriver::open(next.window, Opening::MenuKey);
        QVERIFY(CanvasMenuDriver::entry(menu, QStringLiteral("圆形预览"))->isChecked());
        menu->hide();
        const QImage roundView = next.window.canvas()->viewport()->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        // The 200-pixel portrait: its corners are dimmed, its middle is not.
        QVERIFY(qGray(roundView.pixel(196, 196)) < qGray(plainView.pixel(196, 196)));
        QVERIFY(qGray(roundView.pixel(3, 196)) < qGray(plainView.pixel(3, 196)));
        // The centre and the middle of the bottom edge lie inside the circle and stay untouched.
        QCOMPARE(roundView.pixel(100, 100), plainView.pixel(100, 100));
        QCOMPARE(roundView.pixel(100, 196), plainView.pixel(100, 196));

        // Choosing it again turns it off, writes that off, and the view returns to exactly the
        // plain one.
        QVERIFY(next.choose(QStringLiteral("圆形预览")));
        QVERIFY(!RememberedChoices(m_settings).roundOverlay());
        const QImage offAgain = next.window.canvas()->viewport()->grab().toImage().convertToFormat(
            QImage::Format_RGB32);
        QCOMPARE(offAgain, plainView);
    }

private:
    // Holds the per-test settings files; m_count numbers them.
    QTemporaryDir m_folder;
    QString m_settings;
    int m_count = 0;
};

QTEST_MAIN(TestCanvasMenu)
#include "tst_canvasmenu.moc"
