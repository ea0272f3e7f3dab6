#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/controlpanel.h"
#include "app/cropoffer.h"
#include "app/mainwindow.h"
#include "app/rememberedchoices.h"
#include "caption/fontfaces.h"
#include "caption/twips.h"
#include "picture/exifedit.h"
#include "picture/jpegsegments.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/jpegfixtures.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"
#include "tests/support/scriptedwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVector>

#include <optional>

namespace {

const QRgb red = qRgb(200, 30, 30);
const QRgb green = qRgb(30, 160, 40);
const QRgb blue = qRgb(20, 40, 220);
const QRgb yellow = qRgb(240, 220, 50);
const QRgb captionBox = qRgb(0, 0, 255);

// A window of the program with its dialogs, messages, clipboard and crop
// window answered by the test.
struct Harness : ScriptedWindow
{
    explicit Harness(std::unique_ptr<RememberedChoices> remembered = nullptr)
        : ScriptedWindow(std::move(remembered))
    {
        auto scriptedCrops = std::make_unique<ScriptedCropAsker>();
        crops = scriptedCrops.get();
        window.setCropAsker(std::move(scriptedCrops));
    }

    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    Canvas &canvas() { return *window.canvas(); }
    const CanvasSurface &surface() { return canvas().surface(); }
    QImage shot()
    {
        QCoreApplication::processEvents();
        return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    ScriptedCropAsker *crops = nullptr;
};

CropAnswer confirmed(const QImage &cutOut, bool dontAskAgain = false)
{
    CropAnswer answer{cutOut, QRect(), {}};
    answer.choices.dontAskAgain = dontAskAgain;
    return answer;
}

CropAnswer cancelled(bool dontAskAgain = false)
{
    CropAnswer answer;
    answer.choices.dontAskAgain = dontAskAgain;
    return answer;
}

QVector<bool> ticksOf(const QVector<CropChoices> &choices)
{
    QVector<bool> ticks;
    for (const CropChoices &each : choices)
        ticks << each.dontAskAgain;
    return ticks;
}

} // namespace

// The window with photos larger than its canvas space: seen whole, placed on
// at full resolution, offered for cutting, and given more room when the
// window grows.
class TestPhotoWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        QVERIFY(m_settings.isValid());
        // The person's own settings stay untouched.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("MorvaneTests"));
        QCoreApplication::setApplicationName(QStringLiteral("PhotoWindow"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings.path());
        m_photo = m_folder.filePath(QStringLiteral("photo.png"));
        QVERIFY(fixtures::quadrants(4000, 3000).save(m_photo));
    }

    void init() { QSettings().clear(); }

    // At the design size the 4000×3000 photo is fitted into the 248×312
    // space; the canvas keeps all its pixels.
    void photoIsSeenWholeAndKeptAtFullSize()
    {
        Harness harness;
        QVERIFY(harness.show());

        QVERIFY(harness.window.openPicture(m_photo));

        QCOMPARE(harness.surface().image().size(), QSize(4000, 3000));
        QCOMPARE(harness.canvas().transform().scaledSize(), QSize(248, 186));
        const QImage shot = harness.shot();
        const QPoint canvas(48, 48);
        QCOMPARE(shot.pixel(canvas + QPoint(60, 45)), red);
        QCOMPARE(shot.pixel(canvas + QPoint(190, 45)), green);
        QCOMPARE(shot.pixel(canvas + QPoint(60, 140)), blue);
        QCOMPARE(shot.pixel(canvas + QPoint(190, 140)), yellow);
        QCOMPARE(shot.pixel(canvas + QPoint(100, 200)), qRgb(255, 255, 255)); // below the photo
    }

    // A press on the fitted view puts the caption's corner on the matching
    // pixel of the full photo, drawn there at full size and saved so; the
    // view shows it scaled with the photo.
    void pressPlacesTheCaptionOnTheFullPhoto()
    {
        Harness harness;
        QVERIFY(harness.show());
        QVERIFY(harness.window.openPicture(m_photo));
        const double scale = 4000.0 / 248;

        QTest::mousePress(harness.canvas().viewport(), Qt::LeftButton, {}, QPoint(186, 140));

        const QPoint corner(twipsToPixel(float(harness.window.caption().position.x)),
                            twipsToPixel(float(harness.window.caption().position.y)));
        QCOMPARE(corner, QPoint(qRound(186 * scale), qRound(140 * 3000.0 / 186)));
        const QImage &composed = harness.surface().image();
        QCOMPARE(composed.pixel(corner + QPoint(2, 2)), captionBox);
        QCOMPARE(composed.pixel(corner - QPoint(2, 2)), yellow);
        QVERIFY(harness.shot().pixel(48 + 188, 48 + 141) != yellow);

        const QString saved = m_folder.filePath(QStringLiteral("saved.png"));
        harness.dialogs->fileAnswers.push_back(saved);
        QTest::mouseClick(harness.window.controls().saveButton, Qt::LeftButton);
        const QImage written(saved);
        QCOMPARE(written.size(), QSize(4000, 3000));
        QCOMPARE(written.pixel(corner + QPoint(2, 2)), captionBox);
        QCOMPARE(written.pixel(100, 100), red);
    }

    // A drag on the fitted view carries the caption across the full photo.
    void dragMovesTheCaptionAcrossTheFullPhoto()
    {
        Harness harness;
        QVERIFY(harness.show());
        QVERIFY(harness.window.openPicture(m_photo));
        QWidget *view = harness.canvas().viewport();

        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(20, 20));
        QMouseEvent move(QEvent::MouseMove, QPointF(186, 140), view->mapToGlobal(QPointF(186, 140)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(186, 140));

        const QPoint corner(twipsToPixel(float(harness.window.caption().position.x)),
                            twipsToPixel(float(harness.window.caption().position.y)));
        QCOMPARE(corner, QPoint(qRound(186 * 4000.0 / 248), qRound(140 * 3000.0 / 186)));
        QCOMPARE(harness.surface().image().pixel(corner + QPoint(2, 2)), captionBox);
    }

    // Beside a picture smaller than the canvas space there is nothing to put
    // the caption on: a click there, press and release, leaves it where it was.
    void pressBesideThePictureLeavesTheCaption()
    {
        Harness harness;
        QVERIFY(harness.show());
        const QImage before = harness.surface().image().copy();

        QTest::mouseClick(harness.canvas().viewport(), Qt::LeftButton, {}, QPoint(230, 100));
        QTest::mouseClick(harness.canvas().viewport(), Qt::LeftButton, {}, QPoint(100, 250));

        QCOMPARE(harness.window.caption().position, CaptionPosition());
        QCOMPARE(harness.surface().image(), before);
        QTest::mousePress(harness.canvas().viewport(), Qt::LeftButton, {}, QPoint(199, 199));
        QCOMPARE(harness.window.caption().position.x, 199 * twipsPerPixel);
    }

    // Typing on a fitted photo draws into the one persistent image: the view
    // reads it in place, so nothing detaches a copy of the photo.
    void typingDrawsInPlace()
    {
        Harness harness;
        QVERIFY(harness.show());
        QVERIFY(harness.window.openPicture(m_photo));
        harness.shot();
        const uchar *pixels = harness.surface().image().constBits();

        QTest::keyClicks(harness.window.controls().captionEdit, QStringLiteral("ab"));
        harness.shot();

        QCOMPARE(harness.surface().image().constBits(), pixels);
        QVERIFY(harness.canvas().cachedBytes() <= harness.surface().image().sizeInBytes() / 4);
    }

    void crossingTheSizeBringsTheOffer_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("offers");
        QTest::addColumn<QSize>("canvasPicture");
        QTest::newRow("1000 on each side") << QSize(1000, 1000) << true << 0 << QSize(1000, 1000);
        QTest::newRow("1001 wide, cancelled") << QSize(1001, 600) << false << 1 << QSize(1001, 600);
        QTest::newRow("1001 tall, confirmed") << QSize(300, 1001) << true << 1 << QSize(200, 200);
    }

    void crossingTheSizeBringsTheOffer()
    {
        QFETCH(QSize, size);
        QFETCH(bool, confirm);
        QFETCH(int, offers);
        QFETCH(QSize, canvasPicture);
        const QString path = m_folder.filePath(QStringLiteral("sized.png"));
        QVERIFY(fixtures::quadrants(size.width(), size.height()).save(path));
        Harness harness;
        harness.crops->answers.push_back(confirm ? confirmed(fixtures::quadrants(200, 200))
                                                 : cancelled());

        QVERIFY(harness.window.openPicture(path));

        QCOMPARE(harness.crops->photoSizes.size(), offers);
        QCOMPARE(harness.surface().picture().size(), canvasPicture);
        QCOMPARE(harness.surface().image(), harness.surface().picture());
    }

    // The open button and a paste offer it (a drop opens its file as the
    // command line does).
    void openButtonAndPasteOfferItToo()
    {
        Harness harness;
        harness.dialogs->fileAnswers.push_back(m_photo);
        harness.crops->answers.push_back(confirmed(fixtures::quadrants(400, 400)));
        QTest::mouseClick(harness.window.controls().openButton, Qt::LeftButton);
        QCOMPARE(harness.surface().picture().size(), QSize(400, 400));

        harness.clipboard->held = std::make_unique<QMimeData>();
        harness.clipboard->held->setData(QStringLiteral("image/png"),
                                         fixtures::encode(fixtures::quadrants(1200, 900), "png"));
        // The cut-out is in no file yet: replacing it asks first.
        harness.messages->answers << QMessageBox::Discard;
        QVERIFY(harness.window.pastePicture());

        QCOMPARE(harness.messages->notices.size(), 1);
        QCOMPARE(harness.crops->photoSizes, (QVector<QSize>{{4000, 3000}, {1200, 900}}));
        QCOMPARE(harness.surface().picture().size(), QSize(1200, 900)); // cancelled: kept whole
    }

    // A file that fails to load offers nothing and changes nothing.
    void failedLoadOffersNothing()
    {
        const QString broken = m_folder.filePath(QStringLiteral("broken.jpg"));
        QByteArray jpeg = fixtures::encode(fixtures::quadrants(3000, 2000), "jpeg");
        jpeg.truncate(300);
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(jpeg) == jpeg.size());
        file.close();
        Harness harness;
        const QImage before = harness.surface().image().copy();

        QVERIFY(!harness.window.openPicture(broken));

        QVERIFY(harness.crops->photoSizes.isEmpty());
        QCOMPARE(harness.messages->notices.size(), 1);
        QCOMPARE(harness.surface().image(), before);
    }

    // "不再询问" keeps the offer away, in this window and the next; Ctrl+R
    // still opens the crop window, with the box ticked, and unticking it
    // there brings the offer back. The tick lives in the remembered choices,
    // under the key earlier versions used.
    void dontAskAgainIsRemembered()
    {
        const QString settings = m_folder.filePath(QStringLiteral("crop.conf"));
        QFile::remove(settings);
        {
            Harness harness(std::make_unique<RememberedChoices>(settings));
            harness.crops->answers.push_back(cancelled(true));
            QVERIFY(harness.window.openPicture(m_photo));
            QVERIFY(harness.window.openPicture(m_photo));
            QCOMPARE(harness.crops->photoSizes.size(), 1);
        }
        QVERIFY(RememberedChoices(settings).cropChoices().dontAskAgain);
        QCOMPARE(QSettings(settings, QSettings::IniFormat).value("cropOffer/dontAskAgain").toBool(),
                 true);

        Harness harness(std::make_unique<RememberedChoices>(settings));
        QVERIFY(harness.show());
        QVERIFY(harness.window.openPicture(m_photo));
        QVERIFY(harness.crops->photoSizes.isEmpty());
        harness.crops->answers.push_back(cancelled(false));
        QTest::keyClick(&harness.window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(ticksOf(harness.crops->startingChoices), QVector<bool>{true});
        QVERIFY(harness.window.openPicture(m_photo));
        QCOMPARE(ticksOf(harness.crops->startingChoices), (QVector<bool>{true, false}));
    }

    // A window without remembered choices keeps the tick for itself alone.
    void dontAskAgainWithoutSettingsLastsTheWindow()
    {
        {
            Harness harness;
            harness.crops->answers.push_back(cancelled(true));
            QVERIFY(harness.window.openPicture(m_photo));
            QVERIFY(harness.window.openPicture(m_photo));
            QCOMPARE(harness.crops->photoSizes.size(), 1);
        }
        Harness harness;
        QVERIFY(harness.window.openPicture(m_photo));
        QCOMPARE(harness.crops->photoSizes.size(), 1);
    }

    // The output size and the round preview left in the crop window, by
    // either button, are where it opens next: in the same window, and in the
    // next one with the same settings.
    void cropSizeAndRoundPreviewAreRemembered()
    {
        const QString settings = m_folder.filePath(QStringLiteral("crop-sizes.conf"));
        QFile::remove(settings);
        const CropChoices chosen{640, true, false};
        {
            Harness harness(std::make_unique<RememberedChoices>(settings));
            CropAnswer answer = cancelled();
            answer.choices = chosen;
            harness.crops->answers.push_back(answer);
            QVERIFY(harness.window.openPicture(m_photo));
            harness.window.cropPicture();
            QCOMPARE(harness.crops->startingChoices, (QVector<CropChoices>{{}, chosen}));
        }
        Harness harness(std::make_unique<RememberedChoices>(settings));
        QVERIFY(harness.window.openPicture(m_photo));
        QCOMPARE(harness.crops->startingChoices, QVector<CropChoices>{chosen});

        // Without settings the window keeps them for itself.
        Harness alone;
        CropAnswer framePixels = cancelled();
        framePixels.choices.outputSide = CropSizes::framePixels;
        alone.crops->answers.push_back(framePixels);
        QVERIFY(alone.window.openPicture(m_photo));
        alone.window.cropPicture();
        QCOMPARE(alone.crops->startingChoices.constLast().outputSide, CropSizes::framePixels);
    }

    // Ctrl+R cuts any canvas picture; cancelling leaves the canvas, caption
    // and all, as it was.
    void ctrlRCropsAndCancelChangesNothing()
    {
        Harness harness;
        QVERIFY(harness.show());
        const QImage before = harness.surface().image().copy();

        QTest::keyClick(&harness.window, Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(harness.crops->photoSizes, QVector<QSize>{QSize(200, 200)});
        QCOMPARE(harness.surface().image(), before);

        harness.crops->answers.push_back(confirmed(fixtures::quadrants(64, 64)));
        QVERIFY(harness.window.cropPicture());
        QCOMPARE(harness.surface().picture(), fixtures::quadrants(64, 64));
        QCOMPARE(harness.canvas().transform().scaledSize(), QSize(64, 64));
    }

    // Short of memory for the picture shown to the crop window, or for the
    // cut-out itself (the crop window then gives a null one), the person is
    // told and the canvas keeps its picture and caption.
    void cropShortOfMemoryKeepsTheCanvas_data()
    {
        QTest::addColumn<bool>("shortForThePicture");
        QTest::addColumn<int>("cropWindows");
        QTest::newRow("the picture without its caption") << true << 0;
        QTest::newRow("the cut-out") << false << 1;
    }

    void cropShortOfMemoryKeepsTheCanvas()
    {
        QFETCH(bool, shortForThePicture);
        QFETCH(int, cropWindows);
        Harness harness;
        QVERIFY(harness.show());
        const QImage before = harness.surface().image().copy();
        const QImage picture = harness.surface().picture();
        QVERIFY(before != picture); // the start-up caption is on it
        harness.crops->answers.push_back(
            confirmed(shortForThePicture ? fixtures::quadrants(64, 64) : QImage()));

        bool cropped = true;
        {
            std::optional<SimulatedMemoryShortage> shortage;
            if (shortForThePicture)
                shortage.emplace(PictureStep::Canvas);
            cropped = harness.window.cropPicture();
        }

        QVERIFY(!cropped);
        QCOMPARE(harness.crops->photoSizes.size(), cropWindows);
        QCOMPARE(harness.messages->notices.size(), 1);
        QCOMPARE(harness.messages->notices[0].text, QStringLiteral("内存不足，无法裁剪图片"));
        QCOMPARE(harness.surface().image(), before);
        QCOMPARE(harness.surface().picture(), picture);
    }

    // A larger window keeps the panel at its right edge and the information
    // box at its foot, and shows the photo larger; it never gets smaller
    // than the design.
    void enlargedWindowShowsThePhotoLarger()
    {
        Harness harness;
        QVERIFY(harness.show());
        QVERIFY(harness.window.openPicture(m_photo));
        QCOMPARE(harness.window.minimumSize(), QSize(630, 497));

        harness.window.resize(1280, 772);
        QCoreApplication::processEvents();

        QCOMPARE(harness.canvas().geometry(), QRect(48, 48, 898, 587));
        QCOMPARE(harness.window.controls().panel->geometry().topLeft(), QPoint(946, 48));
        QCOMPARE(harness.window.controls().infoBox->geometry().topLeft(), QPoint(72, 635));
        QCOMPARE(harness.canvas().transform().scaledSize().height(), 587);
        const QImage shot = harness.shot();
        QCOMPARE(shot.pixel(48 + 700, 48 + 500), yellow);
        QCOMPARE(shot.pixel(48 + 100, 48 + 100), red);
    }

private:
    QTemporaryDir m_folder;
    QTemporaryDir m_settings;
    QString m_photo;

private Q_SLOTS:
    // Avatars are published: a JPEG saved from a photo keeps its EXIF, XMP
    // and comments, without the GPS position. With only a caption on it the
    // photo itself is kept (its blocks, its thumbnail, its orientation);
    // greyed or cut out, it is encoded whole and upright. A photo that undo
    // brings back after another was opened is saved the same way.
    void savedJpegKeepsThePhotoWithoutItsPosition_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<bool>("grey");
        QTest::addColumn<bool>("undoneBack");
        QTest::addColumn<bool>("kept");
        QTest::newRow("caption only") << QSize(320, 240) << false << false << false << true;
        QTest::newRow("greyed") << QSize(320, 240) << false << true << false << false;
        QTest::newRow("cut out of a large photo")
            << QSize(1600, 1200) << true << false << false << false;
        QTest::newRow("undone back to") << QSize(320, 240) << false << false << true << true;
        QTest::newRow("cut out, undone back to")
            << QSize(1600, 1200) << true << false << true << false;
    }

    void savedJpegKeepsThePhotoWithoutItsPosition()
    {
        QFETCH(QSize, size);
        QFETCH(bool, cut);
        QFETCH(bool, grey);
        QFETCH(bool, undoneBack);
        QFETCH(bool, kept);
        const QByteArray thumbnail("\xFF\xD8"
                                   "small"
                                   "\xFF\xD9",
                                   9);
        const QByteArray photo = withJpegSegments(
            jpegfixtures::cjpeg(jpegfixtures::photoLike(size.width(), size.height()),
                                {"-sample", "2x2", "-optimize"}),
            {{jpegApp1Marker, jpegfixtures::exifBlock({1, true, thumbnail, true})},
             {jpegCommentMarker, QByteArray("from the walk")}});
        const QString path = m_folder.filePath(QStringLiteral("camera.jpg"));
        const QString saved = m_folder.filePath(QStringLiteral("avatar.jpg"));
        QVERIFY(fixtures::writeFile(path, photo));
        QFile::remove(saved);
        Harness harness;
        if (cut)
            harness.crops->answers.push_back(confirmed(fixtures::quadrants(300, 300)));

        QVERIFY(harness.window.openPicture(path));
        QCOMPARE(harness.crops->photoSizes.size(), cut ? 1 : 0);
        harness.window.controls().captionEdit->setText(QStringLiteral("Hi"));
        if (grey)
            QTest::mouseClick(harness.window.controls().grayButton, Qt::LeftButton);
        if (undoneBack) {
            const QImage shown = harness.surface().image().copy();
            const QString other = m_folder.filePath(QStringLiteral("other.png"));
            QVERIFY(fixtures::quadrants(64, 64).save(other));
            harness.messages->answers << QMessageBox::Discard; // the captioned photo
            QVERIFY(harness.window.openPicture(other));
            harness.window.undo();
            QCOMPARE(harness.surface().image(), shown);
        }
        const QRect drawn = harness.surface().drawnArea();
        harness.dialogs->fileAnswers.push_back(saved);
        QTest::mouseClick(harness.window.controls().saveButton, Qt::LeftButton);

        const QByteArray written = fixtures::readFile(saved);
        QVERIFY(!written.isEmpty());
        const std::vector<JpegSegment> segments = jpegSegments(written);
        const auto exif = std::find_if(segments.begin(), segments.end(),
                                       [](const JpegSegment &s) { return isExifBlock(s.body); });
        QVERIFY(exif != segments.end());
        QVERIFY(!exifHasGps(exif->body));
        QVERIFY(exif->body.contains("MorvaneCam"));
        QCOMPARE(exifHasThumbnail(exif->body), kept);
        QCOMPARE(exifOrientation(exif->body), 1);
        QVERIFY(std::any_of(segments.begin(), segments.end(), [](const JpegSegment &s) {
            return s.marker == jpegCommentMarker && s.body == "from the walk";
        }));
        if (!kept)
            return;
        // Written from the photo's own coefficients: outside the caption's
        // MCUs not one block changed.
        const jpegfixtures::Coefficients before = jpegfixtures::readCoefficients(photo),
                                         after = jpegfixtures::readCoefficients(written);
        QVERIFY(before.ok && after.ok);
        const QRect mcus(drawn.left() / 16 * 16, drawn.top() / 16 * 16,
                         (drawn.right() / 16 + 1) * 16 - drawn.left() / 16 * 16,
                         (drawn.bottom() / 16 + 1) * 16 - drawn.top() / 16 * 16);
        for (size_t c = 0; c < before.components.size(); ++c)
            for (int y = 0; y < before.components[c].down; ++y)
                for (int x = 0; x < before.components[c].across; ++x)
                    if (!before.blockArea(int(c), x, y).intersects(mcus))
                        QVERIFY(std::equal(before.components[c].block(x, y),
                                           before.components[c].block(x, y) + DCTSIZE2,
                                           after.components[c].block(x, y)));
    }
};

QTEST_MAIN(TestPhotoWindow)
#include "tst_photowindow.moc"
