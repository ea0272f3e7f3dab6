#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/controlpanel.h"
#include "app/cropoffer.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "picture/picturememory.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scriptedcropasker.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"
#include "tests/support/scriptedwindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPoint>
#include <QPointF>
#include <QPushButton>
#include <QRect>
#include <QScrollBar>
#include <QSemaphore>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVector>

#include <atomic>
#include <memory>

namespace {

// How the full decode ends: the photo opens, opens with a warning that it is
// damaged, or cannot be opened for want of memory.
enum class Decode { Lands, LandsDamaged, RunsOutOfMemory };

// What the person does while the photo is on its way.
enum class Action {
    Nothing,
    Type,
    Slide,
    Press,
    Drag,
    Nudge,
    ZoomIn,
    Grey,
    Save,
    Copy,
    Paste,
    CropKey,
    ChooseFont,
    OpenAnother,
    Close,
    Undo,
    TypeSlideThenUndo,
};

// Holds the full decode back until the test lets it go, so the test's next
// step meets a decode still running however long the preview took (a
// sanitizer build may take longer over it than a simulated failure takes).
// A test that never lets go fails after a while instead of hanging.
class DecodeGate
{
public:
    void letGo() { m_open.release(1 << 20); }
    void waitToBeLetGo() { m_open.tryAcquire(1, 20000); }

private:
    QSemaphore m_open;
};

// Running out of memory is simulated on the decoding thread, where the full
// picture's buffer is made. Without a gate the decode starts at once.
BackgroundLoad::Loader heldLoader(Decode decode, std::shared_ptr<DecodeGate> gate = nullptr)
{
    return [decode, gate](const QString &path) {
        if (gate)
            gate->waitToBeLetGo();
        if (decode != Decode::RunsOutOfMemory)
            return loadPicture(path);
        const SimulatedMemoryShortage shortOf(PictureStep::DecodeTarget);
        return loadPicture(path);
    };
}

// The crop offer stays away unless a test asks for it: its "不再询问" is
// ticked once, in a crop window on the portrait.
enum class CropOfferAtOpen { Off, On };

struct Harness : ScriptedWindow
{
    explicit Harness(bool previews, BackgroundLoad::Loader loader = loadPicture,
                     CropOfferAtOpen offer = CropOfferAtOpen::Off)
    {
        auto scriptedCrops = std::make_unique<ScriptedCropAsker>();
        crops = scriptedCrops.get();
        window.setCropAsker(std::move(scriptedCrops));
        window.setPreviewsLargePhotos(previews);
        window.setPictureLoader(std::move(loader));
        if (offer == CropOfferAtOpen::Off) {
            crops->answers.push_back({std::nullopt, QRect(), {CropSizes::startSide, false, true}});
            window.cropPicture();
            crops->photoSizes.clear();
            crops->startingChoices.clear();
        }
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    Canvas &canvas() { return *window.canvas(); }
    QWidget *view() { return canvas().viewport(); }

    ScriptedCropAsker *crops = nullptr;
};

QStringList noticeTexts(const ScriptedMessenger &messages)
{
    QStringList texts;
    for (const Notice &notice : messages.notices)
        texts << notice.title + QLatin1Char('|') + notice.text;
    return texts;
}

void dragAcross(QWidget *view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, {}, to);
}

} // namespace

Q_DECLARE_METATYPE(Decode)
Q_DECLARE_METATYPE(Action)

// A large photo opened in the window is shown from a reduced copy at once
// and becomes the canvas picture once its full decode is done. Whatever the
// person does meanwhile ends exactly as if the photo had been read in full
// before: the same picture, caption, messages, saved file and clipboard.
class TestPictureOpening : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_photo;   // a 2400x1800 JPEG: over the size worth a preview
    QString m_damaged; // the same with a run of its data zeroed
    QString m_second;  // a small PNG, opened at once

    // Both windows go through the same steps, the one showing a preview
    // while its photo is decoded and the one that reads it in full first.
    void act(Harness &harness, Action action, const QString &saveAs)
    {
        QWidget *view = harness.view();
        switch (action) {
        case Action::Nothing:
            break;
        case Action::Type:
            QTest::keyClicks(harness.window.controls().captionEdit, QStringLiteral("ab"));
            break;
        case Action::Slide:
            harness.window.controls().sizeSlider->setValue(30);
            break;
        case Action::Press:
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(186, 140));
            QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(186, 140));
            break;
        case Action::Drag:
            dragAcross(view, QPoint(20, 20), QPoint(186, 140));
            break;
        case Action::Nudge:
            QTest::keyClick(&harness.canvas(), Qt::Key_Right, Qt::ShiftModifier);
            break;
        case Action::ZoomIn:
            QTest::keyClick(&harness.canvas(), Qt::Key_Equal, Qt::ControlModifier);
            break;
        case Action::Grey:
            QTest::mouseClick(harness.window.controls().grayButton, Qt::LeftButton);
            break;
        case Action::Save:
            harness.dialogs->fileAnswers.push_back(saveAs);
            QTest::mouseClick(harness.window.controls().saveButton, Qt::LeftButton);
            break;
        case Action::Copy:
            harness.window.copyPicture();
            break;
        case Action::Paste:
            harness.clipboard->held = std::make_unique<QMimeData>();
            harness.clipboard->held->setData(
                QStringLiteral("image/png"),
                fixtures::encode(fixtures::quadrants(300, 200), "png"));
            harness.window.pastePicture();
            break;
        case Action::CropKey:
            harness.crops->answers.push_back(
                {fixtures::quadrants(64, 64), QRect(), {CropSizes::startSide, false, true}});
            harness.window.cropPicture(); // what Ctrl+R calls

            break;
        case Action::ChooseFont:
            harness.dialogs->fontAnswers.push_back(
                CaptionFont{QStringLiteral("宋体"), 28, true, false, false, false});
            QTest::mouseClick(harness.window.controls().fontButton, Qt::LeftButton);
            break;
        case Action::OpenAnother:
            harness.window.openPicture(m_second);
            break;
        case Action::Close:
            harness.window.close();
            break;
        case Action::Undo:
            harness.window.undo(); // what Ctrl+Z calls
            break;
        case Action::TypeSlideThenUndo:
            QTest::keyClicks(harness.window.controls().captionEdit, QStringLiteral("ab"));
            harness.window.controls().sizeSlider->setValue(30);
            QTest::keyClicks(harness.window.controls().captionEdit, QStringLiteral("c"));
            harness.window.undo();
            break;
        }
    }

    // The portrait starts zoomed in, so a failed decode has a view of its
    // own to give back.
    void prepare(Harness &harness)
    {
        QVERIFY(harness.show());
        harness.canvas().zoomIn();
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        m_photo = m_folder.filePath(QStringLiteral("photo.jpg"));
        QVERIFY(fixtures::writeFile(m_photo,
                                    fixtures::encode(fixtures::quadrants(2400, 1800), "jpeg")));
        QByteArray damaged = fixtures::readFile(m_photo);
        damaged.replace(damaged.size() / 2, 64, QByteArray(64, '\0'));
        m_damaged = m_folder.filePath(QStringLiteral("damaged.jpg"));
        QVERIFY(fixtures::writeFile(m_damaged, damaged));
        QVERIFY(!loadPicture(m_damaged).warning.isEmpty());
        m_second = m_folder.filePath(QStringLiteral("second.png"));
        QVERIFY(fixtures::quadrants(320, 240).save(m_second));
    }

    void previewFirstThenTheFullPhoto()
    {
        Harness harness(true);
        QVERIFY(harness.show());
        const QImage portrait = harness.canvas().surface().image();

        QVERIFY(harness.window.openPicture(m_photo));

        QVERIFY(harness.window.isOpening());
        QVERIFY(harness.canvas().showsPreview());
        QCOMPARE(harness.canvas().surface().image(), portrait);
        QCOMPARE(harness.canvas().transform().pictureSize(), QSize(2400, 1800));
        QCOMPARE(harness.canvas().transform().scaledSize(), QSize(248, 186));
        const QImage shot = harness.canvas().grab().toImage();
        QVERIFY(fixtures::largestChannelDifference(shot.pixel(60, 45), qRgb(200, 30, 30)) < 12);
        QVERIFY(fixtures::largestChannelDifference(shot.pixel(190, 140), qRgb(240, 220, 50)) < 12);

        QTRY_VERIFY(!harness.window.isOpening());

        QVERIFY(!harness.canvas().showsPreview());
        QCOMPARE(harness.canvas().surface().image(), loadPicture(m_photo).image);
        QCOMPARE(harness.canvas().transform().scaledSize(), QSize(248, 186));
        QVERIFY(!harness.window.hasUnsavedChanges());
        QVERIFY(harness.messages->notices.isEmpty());
    }

    // The caption box takes keystrokes while the decode is held back; the
    // caption is drawn on the photo once it lands.
    void typingWaitsForNothing()
    {
        QSemaphore mayDecode;
        std::atomic<bool> decodeHeld{true};
        Harness harness(true, [&](const QString &path) {
            // Released by the test; should typing wait for the decode, the
            // wait ends after a while and the test fails instead of hanging.
            mayDecode.tryAcquire(1, 20000);
            decodeHeld = false;
            return loadPicture(path);
        });
        Harness reference(false);
        QVERIFY(harness.show() && reference.show());
        QVERIFY(harness.window.openPicture(m_photo));
        QVERIFY(reference.window.openPicture(m_photo));

        QTest::keyClicks(harness.window.controls().captionEdit, QStringLiteral("xyz"));

        QVERIFY(decodeHeld.load());
        QVERIFY(harness.window.controls().captionEdit->text().endsWith(QStringLiteral("xyz")));
        mayDecode.release();
        QTRY_VERIFY(!harness.window.isOpening());
        QTest::keyClicks(reference.window.controls().captionEdit, QStringLiteral("xyz"));
        QCOMPARE(harness.canvas().surface().image(), reference.canvas().surface().image());
        QVERIFY(harness.window.hasUnsavedChanges());
    }

    void endsAsAFullReadFirst_data()
    {
        QTest::addColumn<Action>("action");
        QTest::addColumn<Decode>("decode");

        const std::pair<const char *, Action> actions[] = {
            {"nothing", Action::Nothing},
            {"type", Action::Type},
            {"slide", Action::Slide},
            {"press", Action::Press},
            {"drag", Action::Drag},
            {"nudge", Action::Nudge},
            {"zoom in", Action::ZoomIn},
            {"grey", Action::Grey},
            {"save", Action::Save},
            {"copy", Action::Copy},
            {"paste", Action::Paste},
            {"Ctrl+R", Action::CropKey},
            {"choose a font", Action::ChooseFont},
            {"open another", Action::OpenAnother},
            {"close", Action::Close},
            {"undo", Action::Undo},
            {"type, slide, type, undo", Action::TypeSlideThenUndo},
        };
        for (const auto &[name, action] : actions) {
            QTest::newRow(qPrintable(QStringLiteral("%1, decoded").arg(QLatin1String(name))))
                << action << Decode::Lands;
            QTest::newRow(qPrintable(QStringLiteral("%1, damaged").arg(QLatin1String(name))))
                << action << Decode::LandsDamaged;
            QTest::newRow(qPrintable(QStringLiteral("%1, out of memory").arg(QLatin1String(name))))
                << action << Decode::RunsOutOfMemory;
        }
    }

    void endsAsAFullReadFirst()
    {
        QFETCH(Action, action);
        QFETCH(Decode, decode);
        const auto gate = std::make_shared<DecodeGate>();
        Harness staged(true, heldLoader(decode, gate));
        Harness reference(false, heldLoader(decode));
        prepare(staged);
        prepare(reference);
        const QString stagedSave = m_folder.filePath(QStringLiteral("staged.png"));
        const QString referenceSave = m_folder.filePath(QStringLiteral("reference.png"));

        // The preview is on the screen before the person can act on it.
        const QString photo = decode == Decode::LandsDamaged ? m_damaged : m_photo;
        const bool stagedStarted = staged.window.openPicture(photo);
        QCoreApplication::processEvents();
        QVERIFY(staged.window.isOpening());
        gate->letGo();
        act(staged, action, stagedSave);
        QTRY_VERIFY(!staged.window.isOpening());
        QCOMPARE(stagedStarted, true);

        const bool opened = reference.window.openPicture(photo);
        QCoreApplication::processEvents();
        QCOMPARE(opened, decode != Decode::RunsOutOfMemory);
        // A press, drag or zoom aimed at the preview of a photo that could
        // not be opened meant a picture that never came: it is dropped.
        const bool aimedAtPreview =
            action == Action::Press || action == Action::Drag || action == Action::ZoomIn;
        if (opened || !aimedAtPreview)
            act(reference, action, referenceSave);
        // Scroll bars come and go with the zoom, and the view refits to the
        // room they leave once the events are through.
        QCoreApplication::processEvents();

        QVERIFY(!staged.canvas().showsPreview());
        QCOMPARE(staged.canvas().surface().image(), reference.canvas().surface().image());
        QCOMPARE(staged.window.caption().text, reference.window.caption().text);
        QCOMPARE(staged.window.caption().position, reference.window.caption().position);
        QCOMPARE(staged.window.caption().style, reference.window.caption().style);
        QCOMPARE(staged.window.hasUnsavedChanges(), reference.window.hasUnsavedChanges());
        QCOMPARE(staged.window.history().undoSteps(), reference.window.history().undoSteps());
        QCOMPARE(staged.window.history().redoSteps(), reference.window.history().redoSteps());
        QCOMPARE(staged.window.history().current().caption,
                 reference.window.history().current().caption);
        QCOMPARE(staged.window.controls().captionEdit->text(),
                 reference.window.controls().captionEdit->text());
        QCOMPARE(staged.window.controls().sizeSlider->value(),
                 reference.window.controls().sizeSlider->value());
        QCOMPARE(noticeTexts(*staged.messages), noticeTexts(*reference.messages));
        QCOMPARE(staged.window.isVisible(), reference.window.isVisible());
        if (staged.window.isVisible()) {
            QCOMPARE(staged.canvas().transform().pictureSize(),
                     reference.canvas().transform().pictureSize());
            QCOMPARE(staged.canvas().transform().zoom(), reference.canvas().transform().zoom());
            QCOMPARE(staged.canvas().transform().scrollOffset(),
                     reference.canvas().transform().scrollOffset());
        }
        QCOMPARE(staged.crops->photoSizes, reference.crops->photoSizes);
        QCOMPARE(staged.clipboard->copied, reference.clipboard->copied);
        if (action == Action::Save)
            QCOMPARE(fixtures::readFile(stagedSave), fixtures::readFile(referenceSave));
    }

    // With the crop offer on, a press on the preview holds while the offer is
    // answered: a cut-out makes the pressed point meaningless, a cancel keeps
    // the whole photo and the caption goes where the press was.
    void pressMeetsTheCropOffer_data()
    {
        QTest::addColumn<bool>("cut");
        QTest::newRow("cut") << true;
        QTest::newRow("kept whole") << false;
    }

    void pressMeetsTheCropOffer()
    {
        QFETCH(bool, cut);
        const auto gate = std::make_shared<DecodeGate>();
        Harness harness(true, heldLoader(Decode::Lands, gate), CropOfferAtOpen::On);
        QVERIFY(harness.show());
        if (cut)
            harness.crops->answers.push_back({fixtures::quadrants(400, 400), QRect(), {}});
        const CaptionPosition before = harness.window.caption().position;

        QVERIFY(harness.window.openPicture(m_photo));
        QVERIFY(harness.window.isOpening());
        gate->letGo();
        QTest::mousePress(harness.view(), Qt::LeftButton, {}, QPoint(186, 140));

        QVERIFY(!harness.window.isOpening());
        QCOMPARE(harness.crops->photoSizes, QVector<QSize>{QSize(2400, 1800)});
        QCOMPARE(harness.canvas().surface().picture().size(),
                 cut ? QSize(400, 400) : QSize(2400, 1800));
        if (cut)
            QCOMPARE(harness.window.caption().position, before);
        else
            QCOMPARE(harness.window.caption().position.x, qRound(186 * 2400.0 / 248) * 15);
    }

    // The window can go while its photo is still decoded: the decoding
    // thread is waited for, and nothing it reports arrives afterwards.
    void windowGoesWhileDecoding()
    {
        std::atomic<bool> decoded{false};
        {
            Harness harness(true, [&](const QString &path) {
                QThread::msleep(40);
                LoadedPicture loaded = loadPicture(path);
                decoded = true;
                return loaded;
            });
            QVERIFY(harness.show());
            QVERIFY(harness.window.openPicture(m_photo));
            QVERIFY(harness.window.isOpening());
        }
        QVERIFY(decoded.load());
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(TestPictureOpening)
#include "tst_pictureopening.moc"
