#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "caption/captioncut.h"
#include "caption/captionredraw.h"
#include "caption/fontfaces.h"
#include "picture/picturecut.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scriptedwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Arrival = ScriptedWindow::Arrival;

struct Harness : ScriptedWindow
{
    Harness()
    {
        auto scriptedCrops = std::make_unique<ScriptedCropAsker>();
        crops = scriptedCrops.get();
        window.setCropAsker(std::move(scriptedCrops));
        window.setPreviewsLargePhotos(false);
    }

    void type(const QString &text) { window.controls().captionEdit->setText(text); }
    void save() { QTest::mouseClick(window.controls().saveButton, Qt::LeftButton); }

    ScriptedCropAsker *crops = nullptr;
};

// The canvas as it must look: the picture with the caption drawn afresh.
QImage drawnAfresh(const CanvasSurface &surface, const Caption &caption)
{
    CanvasSurface reference;
    reference.setPicture(surface.picture(), surface.captionScale());
    drawCaption(reference, caption);
    return reference.image();
}

} // namespace

Q_DECLARE_METATYPE(Arrival)

// What the window knows of the file its picture belongs to: the title, the
// save dialog's start, and a re-crop that keeps the caption.
class TestWindowFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_photo = m_folder.filePath(QStringLiteral("beach.png"));
        QVERIFY(
            fixtures::writeFile(m_photo, fixtures::encode(fixtures::quadrants(300, 240), "png")));
    }

    // The start-up window keeps the design's title; a picture opened,
    // dropped or pasted is named, with Qt's mark while the work is unsaved
    // (a pasted picture is in no file, so it is unsaved from the start).
    // Saving names the file written; undo brings the earlier name back.
    void titleNamesTheFileAndMarksUnsavedWork_data()
    {
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unsavedAtFirst");
        QTest::newRow("opened") << Arrival::Open << "beach.png" << false;
        QTest::newRow("dropped") << Arrival::Drop << "beach.png" << false;
        QTest::newRow("pasted") << Arrival::Paste << "未命名" << true;
    }

    void titleNamesTheFileAndMarksUnsavedWork()
    {
        QFETCH(Arrival, arrival);
        QFETCH(QString, name);
        QFETCH(bool, unsavedAtFirst);
        Harness harness;
        MainWindow &window = harness.window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));
        QCOMPARE(window.windowFilePath(), QString());

        harness.bring(arrival, m_photo);
        QCOMPARE(window.windowTitle(), name + QStringLiteral("[*] — Morvane"));
        QCOMPARE(QFileInfo(window.windowFilePath()).fileName(), name);
        QCOMPARE(window.isWindowModified(), unsavedAtFirst);

        harness.type(QStringLiteral("改过"));
        QVERIFY(window.isWindowModified());
        window.undo();
        QCOMPARE(window.isWindowModified(), unsavedAtFirst);

        const QString saved =
            m_folder.filePath(QStringLiteral("%1-saved.png").arg(QTest::currentDataTag()));
        harness.type(QStringLiteral("保存"));
        harness.dialogs->fileAnswers.push_back(saved);
        harness.save();
        QCOMPARE(window.windowTitle(),
                 QFileInfo(saved).fileName() + QStringLiteral("[*] — Morvane"));
        QCOMPARE(window.windowFilePath(), saved);
        QVERIFY(!window.isWindowModified());

        while (window.history().undoSteps() > 0)
            window.undo();
        QCOMPARE(window.windowTitle(), QStringLiteral("Morvane"));
        QCOMPARE(window.windowFilePath(), QString());
    }

    // The save dialog starts beside the photo with the avatar's name and its
    // format's filter; a picture from no file starts in the save folder.
    void saveDialogStartsBesideThePhoto_data()
    {
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<QString>("photoName");
        QTest::addColumn<QString>("startName"); // empty: the save folder, no name
        QTest::addColumn<int>("startFilter");
        QTest::newRow("png") << Arrival::Open << "beach.png"
                             << "beach-头像.png" << 2;
        QTest::newRow("jpg") << Arrival::Open << "trip.jpg"
                             << "trip-头像.jpg" << 0;
        QTest::newRow("gif becomes png") << Arrival::Drop << "anim.gif"
                                         << "anim-头像.png" << 2;
        QTest::newRow("pasted") << Arrival::Paste << "beach.png" << QString() << 0;
    }

    void saveDialogStartsBesideThePhoto()
    {
        QFETCH(Arrival, arrival);
        QFETCH(QString, photoName);
        QFETCH(QString, startName);
        QFETCH(int, startFilter);
        QTemporaryDir photos;
        const QString photo = QDir(photos.path()).filePath(photoName);
        const QByteArray format = QFileInfo(photoName).suffix().toLatin1();
        // Qt writes no GIF: the stored hint picture stands in for one.
        if (format == "gif")
            QVERIFY(QFile::copy(QStringLiteral(":/hint.gif"), photo));
        else
            QVERIFY(
                fixtures::writeFile(photo, fixtures::encode(fixtures::quadrants(120, 90), format)));
        Harness harness;
        harness.window.dialog()->setFolder(FileDialogKind::Save, m_folder.path());

        harness.bring(arrival, photo);
        harness.save(); // cancelled

        const auto &asked = harness.dialogs->fileRequests.constLast();
        QCOMPARE(asked.kind, FileDialogKind::Save);
        QCOMPARE(asked.startName,
                 startName.isEmpty() ? m_folder.path() : QDir(photos.path()).filePath(startName));
        QCOMPARE(asked.startFilter, startFilter);
    }

    // Ctrl+R on a captioned picture draws the caption again on the cut-out
    // at the same place relative to the cut, at the cut-out's own size
    // factor, and undo takes the cut and the caption's move back as one step.
    void reCropKeepsTheCaptionsPlace_data()
    {
        QTest::addColumn<QPoint>("press"); // in the canvas view
        QTest::addColumn<QRect>("cut");
        QTest::addColumn<int>("side"); // 0: the frame's own pixels
        QTest::newRow("middle square to 400")
            << QPoint(120, 100) << QRect(200, 0, 1200, 1200) << 400;
        QTest::newRow("a corner, enlarged to 1024")
            << QPoint(30, 20) << QRect(0, 0, 600, 600) << 1024;
        QTest::newRow("own pixels") << QPoint(200, 150) << QRect(800, 500, 700, 700) << 0;
        QTest::newRow("caption left of the cut")
            << QPoint(10, 150) << QRect(900, 100, 700, 700) << 512;
    }

    void reCropKeepsTheCaptionsPlace()
    {
        QFETCH(QPoint, press);
        QFETCH(QRect, cut);
        QFETCH(int, side);
        const QImage photo = fixtures::noise(1600, 1200, 7);
        Harness harness;
        QVERIFY(harness.window.canvas()->setPicture(photo));
        harness.click(press);
        const Caption before = harness.window.caption();
        const QImage shownBefore = harness.surface().image().copy();
        const int stepsBefore = harness.window.history().undoSteps();
        const QImage cutOut = ::cutOut(photo, cut, side ? QSize(side, side) : QSize());
        harness.crops->answers.push_back({cutOut, cut, {side, false, false}});

        QVERIFY(harness.window.cropPicture());

        const Caption after = harness.window.caption();
        QCOMPARE(after.position, positionAfterCut(before.position, cut, cutOut.size()));
        QCOMPARE(after.text, before.text);
        QCOMPARE(harness.surface().image().size(), cutOut.size());
        QVERIFY(harness.surface().content().showsText());
        QCOMPARE(harness.surface().image(), drawnAfresh(harness.surface(), after));
        QCOMPARE(harness.window.history().undoSteps(), stepsBefore + 1);

        harness.window.undo();
        QCOMPARE(harness.window.caption().position, before.position);
        QCOMPARE(harness.surface().image(), shownBefore);
    }

    // A photo just opened shows no caption yet: the offer cuts it as it is.
    void aCutOfAnUncaptionedPhotoDrawsNoCaption()
    {
        const QString photo = m_folder.filePath(QStringLiteral("large.png"));
        QVERIFY(
            fixtures::writeFile(photo, fixtures::encode(fixtures::noise(1400, 1100, 3), "png")));
        Harness harness;
        harness.crops->answers.push_back(
            {fixtures::quadrants(400, 400), QRect(150, 0, 1100, 1100), {}});

        QVERIFY(harness.window.openPicture(photo));

        QCOMPARE(harness.surface().image().size(), QSize(400, 400));
        QVERIFY(!harness.surface().content().showsText());
        QCOMPARE(harness.window.windowTitle(), QStringLiteral("large.png[*] — Morvane"));
        QVERIFY(harness.window.isWindowModified());
    }

private:
    QTemporaryDir m_folder;
    QString m_photo;
};

QTEST_MAIN(TestWindowFile)
#include "tst_windowfile.moc"
