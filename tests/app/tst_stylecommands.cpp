/*
 * Drives the font, text colour and box colour buttons through a real MainWindow whose dialogs are
 * a ScriptedDialogProvider the test fills with answers and whose requests it reads back. Each test
 * gets a fresh window from init, with a plain grey 200 by 200 picture and the caption placed by a
 * click, and loses it in cleanup. The canvas is judged against freshRedraw, which draws the
 * current caption onto a separate surface holding the same picture, so a caption drawn over an old
 * one or at the wrong place makes the images differ. boxHeight and pixelsOf measure the box and
 * the colours in the drawn image.
 */
#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/canvassurface.h"
#include "caption/captionredraw.h"
#include "tests/support/scripteddialogprovider.h"

#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVector>

using ButtonSlot = QPushButton *WindowControls::*;
// A pointer to a WindowControls member lets a data row name which button to press; the metatype
// declaration lets it sit in a QTest column.
Q_DECLARE_METATYPE(ButtonSlot)

namespace {

// The picture's fill: pixels the caption never covers must keep exactly this colour.
const QColor pictureGrey(128, 128, 128);

// Puts a style into one string, so a whole style can be compared in one step and a mismatch prints
// both sides readably.
QString describe(const CaptionStyle &s)
{
    return QStringLiteral("%1 %2pt b%3 i%4 u%5 s%6 fore %7 back %8")
        .arg(s.font.name)
        .arg(double(s.font.size))
        .arg(s.font.bold)
        .arg(s.font.italic)
        .arg(s.font.underline)
        .arg(s.font.strikeOut)
        .arg(s.textColor.name(), s.boxColor.name())
        .append(s.boxShown ? "" : " no box");
}

// Exact colour matches over every pixel; a single pixel of the colour anywhere gives a non-zero
// count.
int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Rows holding any pixel of the box colour: the box's height, as the text on
// it never covers a whole row.
int boxHeight(const QImage &image, const QColor &boxColor)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // The break stops at the first match, so a row is counted once however many box pixels
            // it holds.
            if (image.pixelColor(x, y) == boxColor) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

// The three style buttons, driven through the window with scripted dialogs.
class TestStyleCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    // Not owned: the provider belongs to the window's dialog once moved there, so this pointer is
    // valid only until cleanup destroys the window.
    ScriptedDialogProvider *m_dialogs = nullptr;

    CanvasSurface &surface() { return m_window->canvas()->surface(); }
    const CaptionStyle &style() const { return m_window->caption().style; }
    QScrollBar *slider() { return m_window->controls().sizeSlider; }

    void click(ButtonSlot button)
    {
        // Dereferences the member pointer on the live controls, so the same row works for any of
        // the buttons.
        QTest::mouseClick(m_window->controls().*button, Qt::LeftButton);
    }

    // What the canvas must show: its picture with the caption drawn afresh in
    // the current style at the caption position.
    QImage freshRedraw()
    {
        // A surface of its own with the same picture, so only drawCaption's output can differ from
        // the canvas.
        CanvasSurface reference;
        reference.setPicture(surface().picture());
        drawCaption(reference, m_window->caption());
        return reference.image();
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<MainWindow>();
        auto dialogs = std::make_unique<ScriptedDialogProvider>();
        m_dialogs = dialogs.get();
        m_window->dialog()->setProvider(std::move(dialogs));
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(pictureGrey);
        m_window->canvas()->setPicture(picture);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Away from the corner, so a redraw at the wrong place shows.
        QTest::mouseClick(m_window->canvas()->viewport(), Qt::LeftButton, {}, QPoint(20, 30));
        // Pins the caption position every later fresh redraw uses, so a redraw elsewhere shows as
        // a mismatch.
        QCOMPARE(m_window->caption().position.x, 300);
        QCOMPARE(m_window->caption().position.y, 450);
    }
    // Destroying the window also destroys the provider m_dialogs points at.
    void cleanup() { m_window.reset(); }

    void fontCommandAppliesTheChosenFont_data()
    {
        QTest::addColumn<CaptionFont>("chosen");
        // 72 and 6 lie outside the slider's range and leave it at its start of 20; 33.5 moves it
        // to the nearest step, 34; 40 is its top.
        QTest::addColumn<int>("slider"); // where the slider stands afterwards
        QTest::newRow("72 bold, above the slider")
            << CaptionFont{QStringLiteral("WenQuanYi Micro Hei"), 72.0f, true} << 20;
        QTest::newRow("6 italic underline, below the slider")
            << CaptionFont{QStringLiteral("Noto Sans CJK SC"), 6.0f, false, true, true} << 20;
        QTest::newRow("33.5 strike-out, on the slider")
            << CaptionFont{QStringLiteral("微软雅黑"), 33.5f, false, false, false, true} << 34;
        QTest::newRow("the slider's largest")
            << CaptionFont{QStringLiteral("微软雅黑"), 40.0f} << 40;
    }
    void fontCommandAppliesTheChosenFont()
    {
        QFETCH(CaptionFont, chosen);
        QFETCH(int, slider);
        // Measured at the start-up size of 20 pt, before the dialog runs.
        const int startBox = boxHeight(surface().image(), style().boxColor);
        m_dialogs->fontAnswers = {chosen};

        click(&WindowControls::fontButton);

        QCOMPARE(m_dialogs->fontRequests.size(), 1);
        // The dialog is offered the start-up font, not the answer queued for it.
        QCOMPARE(m_dialogs->fontRequests[0], (CaptionFont{QStringLiteral("微软雅黑"), 20.0f}));
        const CaptionStyle &current = style();
        QCOMPARE(current.font.name, chosen.name);
        QCOMPARE(current.font.size, chosen.size);
        QCOMPARE(current.font.bold, chosen.bold);
        QCOMPARE(current.font.italic, chosen.italic);
        QCOMPARE(current.font.underline, chosen.underline);
        QCOMPARE(current.font.strikeOut, chosen.strikeOut);
        QCOMPARE(this->slider()->value(), slider);
        QVERIFY(surface().image() == freshRedraw());
        const int box = boxHeight(surface().image(), current.boxColor);
        // A larger size needs more rows of box, a smaller one fewer; both sides are printed if the
        // check fails.
        QVERIFY2(chosen.size > 20.0f ? box > startBox : box < startBox,
                 qPrintable(QStringLiteral("box %1 rows, at 20 pt %2").arg(box).arg(startBox)));
    }

    void sliderWinsAtItsNextChange()
    {
        m_dialogs->fontAnswers = {CaptionFont{QStringLiteral("Noto Sans CJK SC"), 72.0f, true}};
        click(&WindowControls::fontButton);
        // The chosen 72 pt is outside the slider's range, so the slider stays at 20 while the
        // caption uses 72.
        QCOMPARE(slider()->value(), 20);

        slider()->setValue(25);

        // Moving the slider replaces only the size; name and bold from the dialog are kept.
        QCOMPARE(style().font.size, 25.0f);
        QCOMPARE(style().font.name, QStringLiteral("Noto Sans CJK SC"));
        QVERIFY(style().font.bold);
        QVERIFY(surface().image() == freshRedraw());
    }

    // The dialog opens on the caption's font as it is now, the slider's size
    // included, so confirming it without a change changes nothing.
    void fontDialogOpensOnTheCaptionsFont()
    {
        const CaptionFont chosen{QStringLiteral("WenQuanYi Micro Hei"), 30.0f, true};
        m_dialogs->fontAnswers = {chosen};
        click(&WindowControls::fontButton);
        slider()->setValue(35);
        // A deep copy, so later drawing on the canvas cannot change what is compared against.
        const QImage before = surface().image().copy();
        const Caption caption = m_window->caption();

        // From here the scripted dialog confirms whatever font it is offered.
        m_dialogs->confirmFontsAsOffered = true;
        click(&WindowControls::fontButton);

        CaptionFont offered = chosen;
        offered.size = 35.0f;
        QCOMPARE(m_dialogs->fontRequests.size(), 2);
        // The second request carries 35 from the slider, not the 30 the dialog last chose.
        QCOMPARE(m_dialogs->fontRequests[1], offered);
        QCOMPARE(m_window->caption(), caption);
        QCOMPARE(slider()->value(), 35);
        // Caption, slider and pixels all unchanged prove confirming the offered font is a no-op.
        QCOMPARE(surface().image(), before);
    }

    void colorCommandsApplyTheChosenColour_data()
    {
        QTest::addColumn<ButtonSlot>("button");
        QTest::addColumn<bool>("textColour");
        QTest::newRow("font colour") << &WindowControls::textColorButton << true;
        QTest::newRow("shadow colour") << &WindowControls::boxColorButton << false;
    }
    // Each button applies its own colour; only the box may be translucent, so
    // only its dialog offers the alpha channel.
    void colorCommandsApplyTheChosenColour()
    {
        QFETCH(ButtonSlot, button);
        QFETCH(bool, textColour);
        const QColor chosen(200, 20, 40);
        const CaptionStyle before = style();
        const int startBox = boxHeight(surface().image(), before.boxColor);
        QCOMPARE(pixelsOf(surface().image(), chosen), 0);
        m_dialogs->colorAnswers = {chosen};

        click(button);

        // Exactly one request per click: opaque for the text colour, with alpha only for the box.
        QCOMPARE(
            m_dialogs->colorChannelRequests,
            QVector<ColorChannels>{textColour ? ColorChannels::Opaque : ColorChannels::WithAlpha});
        const CaptionStyle &current = style();
        QCOMPARE(current.textColor, textColour ? chosen : before.textColor);
        QCOMPARE(current.boxColor, textColour ? before.boxColor : chosen);
        QVERIFY(surface().image() == freshRedraw());
        if (textColour) {
            QVERIFY(pixelsOf(surface().image(), chosen) > 0);
            QCOMPARE(pixelsOf(surface().image(), before.textColor), 0);
        } else {
            // Changing the box colour keeps the box's height, and no pixel of the old box colour
            // is left.
            QCOMPARE(boxHeight(surface().image(), chosen), startBox);
            QCOMPARE(pixelsOf(surface().image(), before.boxColor), 0);
        }
        // A pixel away from the caption keeps the picture's grey, so the redraw touched only the
        // caption.
        QCOMPARE(surface().image().pixelColor(5, 5), pictureGrey);
    }

    void colourCarriesOverBetweenBothColourCommands()
    {
        // The third answer is a cancel, for the third click.
        m_dialogs->colorAnswers = {QColor(Qt::red), QColor(Qt::green), std::nullopt,
                                   QColor(Qt::yellow)};
        click(&WindowControls::textColorButton);
        click(&WindowControls::boxColorButton);
        click(&WindowControls::textColorButton);
        click(&WindowControls::boxColorButton);

        // Each dialog opens on the colour last chosen in either command: white at the start, red
        // for the box, green for the text, and green again for the box because the cancelled third
        // click changed nothing.
        QCOMPARE(m_dialogs->colorRequests,
                 (QVector<QColor>{Qt::white, Qt::red, Qt::green, Qt::green}));
        QCOMPARE(style().textColor, QColor(Qt::red));
        QCOMPARE(style().boxColor, QColor(Qt::yellow));
    }

    void cancelChangesAndRedrawsNothing_data()
    {
        QTest::addColumn<ButtonSlot>("button");
        QTest::addColumn<bool>("afterFontColour");
        // Six rows: each button, pressed first or after the text colour has been changed once.
        for (bool after : {false, true}) {
            const char *when = after ? "after font colour" : "first";
            QTest::addRow("font, %s", when) << &WindowControls::fontButton << after;
            QTest::addRow("font colour, %s", when) << &WindowControls::textColorButton << after;
            QTest::addRow("shadow colour, %s", when) << &WindowControls::boxColorButton << after;
        }
    }
    void cancelChangesAndRedrawsNothing()
    {
        QFETCH(ButtonSlot, button);
        QFETCH(bool, afterFontColour);
        // The dialog's remembered values differ from the canvas's, so
        // applying them on a cancel would show.
        slider()->setValue(30);
        if (afterFontColour) {
            m_dialogs->colorAnswers = {QColor(Qt::red)};
            click(&WindowControls::textColorButton);
            QCOMPARE(style().textColor, QColor(Qt::red));
        }
        // Turning the canvas grey makes it differ from any fresh redraw, so a redraw on cancel
        // would show in the image.
        QCOMPARE(surface().turnGray(), PictureError::None);
        const QImage before = surface().image().copy();
        const QString styleBefore = describe(style());
        // Counted before the click so exactly one more request proves the dialog was shown.
        const qsizetype asked = m_dialogs->fontRequests.size() + m_dialogs->colorRequests.size();

        click(button);

        // No answer is queued for this click; the style, the pixels and the slider must all be as
        // they were.
        QCOMPARE(m_dialogs->fontRequests.size() + m_dialogs->colorRequests.size(), asked + 1);
        QCOMPARE(describe(style()), styleBefore);
        QVERIFY(surface().image() == before);
        QCOMPARE(slider()->value(), 30);
    }
};

QTEST_MAIN(TestStyleCommands)
#include "tst_stylecommands.moc"
