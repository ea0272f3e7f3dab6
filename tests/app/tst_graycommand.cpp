// Also run: windows
// (the window's file, grey and caption commands meet files and pixels as compose does)
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// True only when every pixel has equal red, green and blue; an image of zero size passes because
// neither loop runs.
bool isGrey(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel))
                return false;
        }
    return true;
}

// Takes a pointer to a member of WindowControls, so each test names the button it presses and the
// click lands on that button's centre.
void click(MainWindow &window, QPushButton *WindowControls::*button)
{
    QTest::mouseClick(window.controls().*button, Qt::LeftButton);
}

} // namespace

// "黑白" on the window: what is shown turns grey, nothing else changes.
class TestGrayCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void greysCaptionAndPictureUntilTheNextRedraw()
    {
        // The middle press at (30, 40) moves the caption there. The colour image is copied before
        // grey so it can be compared after the redraw.
        MainWindow window;
        const CanvasSurface &surface = window.canvas()->surface();
        QTest::mousePress(window.canvas()->viewport(), Qt::MiddleButton, {}, QPoint(30, 40));
        const QImage colour = surface.image().copy();
        const CaptionStyle style = window.caption().style;

        click(window, &WindowControls::grayButton);

        QVERIFY(isGrey(surface.image()));
        QCOMPARE(surface.image().pixel(31, 41), qRgb(28, 28, 28)); // the blue box, greyed
        // The position is kept in twips, fifteen to a view pixel here: 30 × 15 = 450 and 40 × 15 =
        // 600, so grey left the position untouched.
        QCOMPARE(window.caption().position.x, 450);
        QCOMPARE(window.caption().position.y, 600);
        QCOMPARE(window.caption().style.boxColor, style.boxColor);
        // Only the composed image is greyed; the stored picture keeps its colour, which is why a
        // redraw brings the colour back.
        QVERIFY(!isGrey(surface.picture()));

        auto *captionEdit = window.controls().captionEdit;
        // Setting "x" first makes restoring the start-up text a real change, so it triggers the
        // redraw that must match the colour copy exactly.
        captionEdit->setText(QStringLiteral("x"));
        captionEdit->setText(QStringLiteral("   Velkin  "));
        QCOMPARE(surface.image(), colour);
    }

    void saveBeforeTheNextRedrawStoresGrey()
    {
        QTemporaryDir folder;
        MainWindow window;
        auto dialogs = std::make_unique<ScriptedDialogProvider>();
        // The scripted provider answers the save dialog with a path in the temporary folder, and
        // the scripted messenger answers any message in place of a blocking box.
        dialogs->fileAnswers.push_back(folder.filePath(QStringLiteral("grey.bmp")));
        window.dialog()->setProvider(std::move(dialogs));
        window.setMessenger(std::make_unique<ScriptedMessenger>());

        click(window, &WindowControls::grayButton);
        click(window, &WindowControls::saveButton);

        const QImage saved(folder.filePath(QStringLiteral("grey.bmp")));
        QVERIFY(!saved.isNull());
        QVERIFY(isGrey(saved));
        // The loaded file is converted to RGB32 before comparing, since the surface image is
        // compared in that format.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window.canvas()->surface().image());
    }

    void cancelledStyleDialogKeepsTheGrey()
    {
        MainWindow window;
        // This provider holds no answers, and each of the three style commands below must leave
        // the grey image as it was.
        window.dialog()->setProvider(std::make_unique<ScriptedDialogProvider>());
        click(window, &WindowControls::grayButton);

        for (QPushButton *WindowControls::*command :
             {&WindowControls::fontButton, &WindowControls::textColorButton,
              &WindowControls::boxColorButton})
            click(window, command);

        QVERIFY(isGrey(window.canvas()->surface().image()));
    }
};

QTEST_MAIN(TestGrayCommand)
#include "tst_graycommand.moc"
