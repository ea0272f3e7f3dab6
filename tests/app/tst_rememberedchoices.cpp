#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "app/rememberedchoices.h"
#include "caption/fontfaces.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(CaptionStyle)
Q_DECLARE_METATYPE(CropChoices)

namespace QTest {
template <> inline char *toString(const CaptionStyle &style)
{
    return QTest::toString(
        QStringLiteral("%1 %2pt b%3 i%4 u%5 s%6 text %7 box %8%9 outline %10 %11")
            .arg(style.font.name)
            .arg(double(style.font.size))
            .arg(style.font.bold)
            .arg(style.font.italic)
            .arg(style.font.underline)
            .arg(style.font.strikeOut)
            .arg(style.textColor.name(), style.boxColor.name(QColor::HexArgb),
                 style.boxShown ? "" : " (off)",
                 style.strokeColor.isValid() ? style.strokeColor.name() : "none")
            .arg(style.strokeWidth));
}
template <> inline char *toString(const CropChoices &choices)
{
    return QTest::toString(
        QStringLiteral("side %1%2%3")
            .arg(choices.outputSide)
            .arg(choices.roundPreview ? " round" : "", choices.dontAskAgain ? " don't ask" : ""));
}
} // namespace QTest

// Every test keeps its settings in a file of its own under a temporary
// folder: the person's real settings are never read or written.
class TestRememberedChoices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
    }

    void init() { m_file = m_folder.filePath(QStringLiteral("%1.conf").arg(++m_count)); }

    void aStyleComesBackAsItWasStored_data()
    {
        QTest::addColumn<CaptionStyle>("style");
        CaptionStyle fonts;
        fonts.font = {QStringLiteral("Noto Serif CJK SC"), 33.5f, true, true, true, true};
        fonts.textColor = QColor(250, 240, 10);
        fonts.boxColor = QColor(1, 2, 3);
        QTest::newRow("font and colours") << fonts;
        CaptionStyle boxOff;
        boxOff.boxShown = false;
        boxOff.boxColor = QColor(200, 0, 0);
        QTest::newRow("box off, its colour kept") << boxOff;
        CaptionStyle translucent;
        translucent.boxColor = QColor(10, 20, 30, 100);
        QTest::newRow("translucent box") << translucent;
        CaptionStyle outlined;
        outlined.strokeColor = QColor(0, 90, 0);
        outlined.strokeWidth = 2.5;
        QTest::newRow("outline") << outlined;
    }

    void aStyleComesBackAsItWasStored()
    {
        QFETCH(CaptionStyle, style);

        RememberedChoices(m_file).setCaptionStyle(style);

        QCOMPARE(RememberedChoices(m_file).captionStyle(), style);
    }

    // Each row writes the file as given; anything unusable reads as the
    // start-up style, value by value.
    void damagedOrMissingSettingsFallBackToTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<CaptionStyle>("expected");
        const CaptionStyle defaults;
        QTest::newRow("no file") << QByteArray() << defaults;
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff\xfe[[[\x01=\n\x89PNG", 14) << defaults;
        QTest::newRow("unusable values")
            << QByteArray("[caption]\nfont=\nsize=huge\nbold=maybe\ntextColor=#12\n"
                          "boxColor=not a colour\n")
            << defaults;
        QTest::newRow("sizes out of range") << QByteArray("[caption]\nsize=0\n") << defaults;
        QTest::newRow("not a number") << QByteArray("[caption]\nsize=nan\n") << defaults;
        CaptionStyle partly = defaults;
        partly.font.size = 30.0f;
        partly.boxColor = QColor(0, 128, 0);
        QTest::newRow("good values kept beside bad ones")
            << QByteArray("[caption]\nsize=30\nboxColor=#008000\ntextColor=white!\n") << partly;
        // Only the box may be translucent; an outline needs a colour and a width.
        QTest::newRow("box and outline values unusable")
            << QByteArray("[caption]\nboxShown=1\nboxColor=#80112233x\nstrokeColor=red\n"
                          "strokeWidth=-2\n")
            << defaults;
        QTest::newRow("translucent text colour")
            << QByteArray("[caption]\ntextColor=#80ffffff\n") << defaults;
        QTest::newRow("outline without a width")
            << QByteArray("[caption]\nstrokeColor=#000000\nstrokeWidth=\n") << defaults;
        QTest::newRow("outline without a colour")
            << QByteArray("[caption]\nstrokeColor=\nstrokeWidth=3\n") << defaults;
        QTest::newRow("outline far too wide")
            << QByteArray("[caption]\nstrokeColor=#000000\nstrokeWidth=1e9\n") << defaults;
        CaptionStyle clearBox = defaults;
        clearBox.boxShown = false;
        clearBox.boxColor = QColor(17, 34, 51, 128);
        QTest::newRow("box off and translucent")
            << QByteArray("[caption]\nboxShown=false\nboxColor=#80112233\n") << clearBox;
    }

    void damagedOrMissingSettingsFallBackToTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(CaptionStyle, expected);
        if (!content.isEmpty()) {
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        const RememberedChoices remembered(m_file);

        QCOMPARE(remembered.captionStyle(), expected);
        QCOMPARE(remembered.openFolder(), QString());
        QCOMPARE(remembered.saveFolder(), QString());
        QCOMPARE(remembered.cropChoices(), CropChoices());
        QVERIFY(!remembered.roundOverlay());
    }

    // The crop window's choices read as they were stored ("不再询问" by this
    // version or an earlier one, QSettings' own bool under the same key);
    // anything unusable reads as the window's start, choice by choice.
    void cropChoicesReadAsStored_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<CropChoices>("expected");
        QTest::newRow("no file") << QByteArray() << CropChoices();
        QTest::newRow("ticked before")
            << QByteArray("[cropOffer]\ndontAskAgain=true\n") << CropChoices{400, false, true};
        QTest::newRow("damaged tick")
            << QByteArray("[cropOffer]\ndontAskAgain=1x\n") << CropChoices();
        QTest::newRow("binary garbage")
            << QByteArray("\x00\xff[cropOffer]\ndontAskAgain=true\n\x89", 33) << CropChoices();
        QTest::newRow("640, round") << QByteArray("[crop]\noutputSize=640\nroundPreview=true\n")
                                    << CropChoices{640, true, false};
        QTest::newRow("frame's own pixels")
            << QByteArray("[crop]\noutputSize=frame\n") << CropChoices{0, false, false};
        QTest::newRow("a size not offered")
            << QByteArray("[crop]\noutputSize=300\nroundPreview=yes\n") << CropChoices();
        QTest::newRow("zero is no size") << QByteArray("[crop]\noutputSize=0\n") << CropChoices();
        QTest::newRow("not a number") << QByteArray("[crop]\noutputSize=big\n") << CropChoices();
    }

    void cropChoicesReadAsStored()
    {
        QFETCH(QByteArray, content);
        QFETCH(CropChoices, expected);
        if (!content.isEmpty()) {
            QFile file(m_file);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        QCOMPARE(RememberedChoices(m_file).cropChoices(), expected);
    }

    // Every size the window offers, and each tick, survive a restart.
    void cropChoicesComeBackAsStored()
    {
        QList<int> sides = CropSizes::offeredSides();
        sides << CropSizes::framePixels;
        for (const int side : sides) {
            for (const bool round : {false, true}) {
                const CropChoices choices{side, round, !round};
                RememberedChoices(m_file).setCropChoices(choices);
                QCOMPARE(RememberedChoices(m_file).cropChoices(), choices);
            }
        }
    }

    void roundOverlayComesBackAsStored()
    {
        RememberedChoices(m_file).setRoundOverlay(true);
        QVERIFY(RememberedChoices(m_file).roundOverlay());
        RememberedChoices(m_file).setRoundOverlay(false);
        QVERIFY(!RememberedChoices(m_file).roundOverlay());
    }

    // Open and save keep their own folders; a file written when both shared
    // one starts both dialogs there.
    void openAndSaveFoldersAreKeptApart()
    {
        QTemporaryDir photos;
        QTemporaryDir out;
        RememberedChoices(m_file).setOpenFolder(photos.path());
        QCOMPARE(RememberedChoices(m_file).saveFolder(), photos.path());

        RememberedChoices(m_file).setSaveFolder(out.path());

        const RememberedChoices remembered(m_file);
        QCOMPARE(remembered.openFolder(), photos.path());
        QCOMPARE(remembered.saveFolder(), out.path());
    }

    void aFolderThatIsGoneIsForgotten()
    {
        QTemporaryDir gone;
        RememberedChoices(m_file).setOpenFolder(gone.path());
        RememberedChoices(m_file).setSaveFolder(gone.path());
        QCOMPARE(RememberedChoices(m_file).openFolder(), gone.path());

        gone.remove();

        QCOMPARE(RememberedChoices(m_file).openFolder(), QString());
        QCOMPARE(RememberedChoices(m_file).saveFolder(), QString());
    }

    // The style and folder chosen in one run are where the next run starts.
    void theNextWindowStartsWithTheLastStyleAndFolder()
    {
        const QString saved = m_folder.filePath(QStringLiteral("pictures/out.png"));
        QVERIFY(QDir().mkpath(QFileInfo(saved).path()));
        const CaptionFont chosenFont{QStringLiteral("Noto Serif CJK SC"), 26.0f, true};
        {
            MainWindow window(std::make_unique<RememberedChoices>(m_file));
            auto dialogs = std::make_unique<ScriptedDialogProvider>();
            dialogs->fontAnswers.push_back(chosenFont);
            dialogs->colorAnswers.push_back(QColor(Qt::yellow));
            dialogs->fileAnswers.push_back(saved);
            window.dialog()->setProvider(std::move(dialogs));
            window.setMessenger(std::make_unique<ScriptedMessenger>());
            QTest::mouseClick(window.controls().fontButton, Qt::LeftButton);
            QTest::mouseClick(window.controls().boxColorButton, Qt::LeftButton);
            window.controls().sizeSlider->setValue(31);
            QTest::mouseClick(window.controls().saveButton, Qt::LeftButton);
        }

        MainWindow next(std::make_unique<RememberedChoices>(m_file));

        CaptionStyle expected;
        expected.font = chosenFont;
        expected.font.size = 31.0f;
        expected.boxColor = QColor(Qt::yellow);
        QCOMPARE(next.caption().style, expected);
        QCOMPARE(next.controls().sizeSlider->value(), 31);
        QCOMPARE(next.canvas()->surface().image().pixel(1, 1), qRgb(255, 255, 0));
        QCOMPARE(next.dialog()->folder(FileDialogKind::Save), QFileInfo(saved).path());
        QCOMPARE(next.dialog()->folder(FileDialogKind::Open), QString());
        QCOMPARE(next.dialog()->font(), expected.font);
        QVERIFY(!next.hasUnsavedChanges()); // the start-up picture, in its start-up style
    }

    // A size the font dialog chose outside the slider's range is for that
    // caption only: the next start opens at the nearest size the slider
    // offers, whether this version wrote the file or an older one did.
    void theNextStartOpensWithinTheSlidersRange_data()
    {
        QTest::addColumn<float>("chosen");
        QTest::addColumn<bool>("writtenByAnOlderVersion");
        QTest::addColumn<float>("startUp");
        QTest::newRow("72 written now") << 72.0f << false << 40.0f;
        QTest::newRow("300 written earlier") << 300.0f << true << 40.0f;
        QTest::newRow("5 written now") << 5.0f << false << 10.0f;
        QTest::newRow("8 written earlier") << 8.0f << true << 10.0f;
        QTest::newRow("33.5 within the range") << 33.5f << false << 33.5f;
    }

    void theNextStartOpensWithinTheSlidersRange()
    {
        QFETCH(float, chosen);
        QFETCH(bool, writtenByAnOlderVersion);
        QFETCH(float, startUp);
        if (writtenByAnOlderVersion) {
            QSettings older(m_file, QSettings::IniFormat);
            older.setValue(QStringLiteral("caption/size"), QString::number(double(chosen)));
        } else {
            CaptionStyle style;
            style.font.size = chosen;
            RememberedChoices(m_file).setCaptionStyle(style);
        }

        MainWindow window(std::make_unique<RememberedChoices>(m_file));

        QCOMPARE(window.caption().style.font.size, startUp);
        QCOMPARE(window.controls().sizeSlider->value(), qRound(startUp));
    }

    // The remembered choices are read before the window draws anything: the
    // start-up caption is drawn once, already in the remembered style, and
    // the history starts from it. A QImage counts every change of its
    // pixels in its cache key, so a window drawn first in the default style
    // and again in the remembered one would show more changes than one
    // started without remembered choices.
    void theStartUpCaptionIsDrawnOnceInTheRememberedStyle()
    {
        CaptionStyle remembered;
        remembered.font.size = 31.0f;
        remembered.boxColor = QColor(Qt::yellow);
        RememberedChoices(m_file).setCaptionStyle(remembered);
        const auto changes = [](const MainWindow &window) {
            return window.canvas()->surface().image().cacheKey() & 0xffffffff;
        };

        MainWindow plain;
        MainWindow remembering(std::make_unique<RememberedChoices>(m_file));

        QCOMPARE(remembering.caption().style, remembered);
        QCOMPARE(remembering.canvas()->surface().image().pixel(1, 1), qRgb(255, 255, 0));
        QCOMPARE(changes(remembering), changes(plain));
        QCOMPARE(remembering.history().undoSteps(), 0);
        QVERIFY(!remembering.hasUnsavedChanges());
    }

    // Without remembered choices the window starts exactly as designed; the
    // screenshot test holds the pixels.
    void emptySettingsStartAsDesigned()
    {
        MainWindow plain;

        MainWindow remembering(std::make_unique<RememberedChoices>(m_file));

        QCOMPARE(remembering.caption(), plain.caption());
        QCOMPARE(remembering.canvas()->surface().image(), plain.canvas()->surface().image());
        QCOMPARE(remembering.controls().sizeSlider->value(), 20);
        QVERIFY(!QFile::exists(m_file)); // reading writes nothing
    }

private:
    QTemporaryDir m_folder;
    QString m_file;
    int m_count = 0;
};

QTEST_MAIN(TestRememberedChoices)
#include "tst_rememberedchoices.moc"
