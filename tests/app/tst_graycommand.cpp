#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "tests/panel/scriptedmessenger.h"
#include "tests/support/scripteddialogprovider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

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

void click(MainWindow &window, const char *name)
{
    QTest::mouseClick(window.findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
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
        MainWindow window;
        const CanvasSurface &surface = window.canvas()->surface();
        QTest::mousePress(window.canvas(), Qt::RightButton, {}, QPoint(30, 40));
        const QImage colour = surface.image().copy();
        const CaptionStyle style = surface.style();

        click(window, "cmdGray");

        QVERIFY(isGrey(surface.image()));
        QCOMPARE(surface.image().pixel(31, 41), qRgb(28, 28, 28)); // the blue box, greyed
        QCOMPARE(window.captionPosition().fontX, 450);
        QCOMPARE(window.captionPosition().fontY, 600);
        QCOMPARE(surface.style().backColor, style.backColor);
        QVERIFY(!isGrey(surface.picture()));

        auto *text1 = window.findChild<QLineEdit *>("Text1");
        text1->setText(QStringLiteral("x"));
        text1->setText(QStringLiteral("   Velkin  "));
        QCOMPARE(surface.image(), colour);
    }

    void saveBeforeTheNextRedrawStoresGrey()
    {
        QTemporaryDir folder;
        MainWindow window;
        auto dialogs = std::make_unique<ScriptedDialogProvider>();
        dialogs->fileAnswers.push_back(folder.filePath(QStringLiteral("grey.bmp")));
        window.commonDialog1()->setProvider(std::move(dialogs));
        window.setMessenger(std::make_unique<ScriptedMessenger>());

        click(window, "cmdGray");
        click(window, "Command2");

        const QImage saved(folder.filePath(QStringLiteral("grey.bmp")));
        QVERIFY(!saved.isNull());
        QVERIFY(isGrey(saved));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), window.canvas()->surface().image());
    }

    void cancelledStyleDialogKeepsTheGrey()
    {
        MainWindow window;
        window.commonDialog1()->setProvider(std::make_unique<ScriptedDialogProvider>());
        click(window, "cmdGray");

        for (const char *command : {"Command4", "Command3", "Command5"})
            click(window, command);

        QVERIFY(isGrey(window.canvas()->surface().image()));
    }
};

QTEST_MAIN(TestGrayCommand)
#include "tst_graycommand.moc"
