/*
 * Checks the question the window asks before a new picture replaces unsaved work, arriving by
 * open, paste or drop, and how each answer to it and to the following save dialog ends. A Harness
 * is a shown ScriptedWindow whose messenger, dialogs and clipboard take queued answers and record
 * what was asked. The same setup also pins down what counts as unsaved, by replaying short scripts
 * of presses, typing, slider moves, keys, saves and opens, and shows that nothing is asked when
 * nothing would be replaced. Every test brings the one picture written in initTestCase.
 */
#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "tests/picture/picturefixtures.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scripteddialogprovider.h"
#include "tests/support/scriptedmessenger.h"
#include "tests/support/scriptedwindow.h"

#include <QFile>
#include <QIODevice>
#include <QLineEdit>
#include <QPoint>
#include <QPushButton>
#include <QScrollBar>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture picture's size; its quadrants make it distinguishable from the start-up picture.
const QSize newPictureSize(90, 70);

using Arrival = ScriptedWindow::Arrival;

// How the person answers the question, and then the save dialog.
enum class Answer { Save, SaveCancelled, SaveFails, Discard, Cancel, NotAsked };

// A shown window whose dialogs, messages and clipboard the test holds.
struct Harness : ScriptedWindow
{
    // Shown on construction, so clicks and drops reach a visible window.
    Harness() { window.show(); }

    static QImage picture()
    {
        return fixtures::quadrants(newPictureSize.width(), newPictureSize.height());
    }
};

} // namespace

Q_DECLARE_METATYPE(Arrival)
Q_DECLARE_METATYPE(Answer)

class TestUnsavedWorkGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        // Written once; every test that brings a new picture brings this file.
        QVERIFY(Harness::picture().save(m_folder.filePath(QStringLiteral("new picture.png"))));
    }

    void newPictureOverUnsavedWorkAsksFirst_data()
    {
        QTest::addColumn<Arrival>("arrival");
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<bool>("written");
        const struct
        {
            const char *name;
            Arrival arrival;
        } arrivals[] = {
            {"open", Arrival::Open}, {"paste", Arrival::Paste}, {"drop", Arrival::Drop}};
        for (const auto &a : arrivals) {
            // Returns the row so each answer's columns can be chained after the shared arrival.
            const auto row = [&a](const char *answer) -> QTestData & {
                return QTest::addRow("%s, %s", a.name, answer) << a.arrival;
            };
            // Only saving or discarding replaces the picture; only a completed save writes the
            // file.
            row("save") << Answer::Save << true << true;
            row("save cancelled") << Answer::SaveCancelled << false << false;
            row("save fails") << Answer::SaveFails << false << false;
            row("discard") << Answer::Discard << true << false;
            row("cancel") << Answer::Cancel << false << false;
        }
    }

    void newPictureOverUnsavedWorkAsksFirst()
    {
        QFETCH(Arrival, arrival);
        QFETCH(Answer, answer);
        QFETCH(bool, replaced);
        QFETCH(bool, written);
        Harness harness;
        harness.window.controls().captionEdit->setText(QStringLiteral("未保存的文字"));
        // A deep copy of the composed picture, which a successful save must write and a refusal
        // must keep.
        const QImage composed = harness.surface().image().copy();
        const Caption caption = harness.window.caption();
        const QString target = m_folder.filePath(QStringLiteral("saved first.png"));
        // Removed first, so its existence reflects this row's save alone.
        QFile::remove(target);
        // Save, a cancelled save and a failing save all press Save on the question; only the save
        // dialog's answer tells them apart.
        harness.messages->answers << (answer == Answer::Discard  ? QMessageBox::Discard
                                      : answer == Answer::Cancel ? QMessageBox::Cancel
                                                                 : QMessageBox::Save);
        if (answer == Answer::Save)
            harness.dialogs->fileAnswers.push_back(target);
        if (answer == Answer::SaveFails)
            harness.dialogs->fileAnswers.push_back(m_folder.filePath("no such folder/x.png"));

        harness.bring(arrival, m_folder.filePath(QStringLiteral("new picture.png")));

        QVERIFY(!harness.messages->notices.isEmpty());
        const Notice &question = harness.messages->notices.first();
        QCOMPARE(question.text, QStringLiteral("图片已修改，要先保存吗？"));
        QCOMPARE(question.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        QCOMPARE(harness.messages->notices.size(), answer == Answer::SaveFails ? 2 : 1);
        QCOMPARE(QFile::exists(target), written);
        if (written)
            QCOMPARE(QImage(target).convertToFormat(QImage::Format_RGB32), composed);
        if (replaced) {
            QCOMPARE(harness.surface().picture(), Harness::picture());
        } else {
            // Refused or failed: picture, caption and the unsaved state all stay as they were.
            QCOMPARE(harness.surface().image(), composed);
            QCOMPARE(harness.window.caption(), caption);
            QVERIFY(harness.window.hasUnsavedChanges());
        }
    }

    // Unsaved means the composed picture differs from the one last saved or
    // opened, not that something was done to it.
    void onlyRealChangesAreUnsaved_data()
    {
        // Actions separated by semicolons, each a verb and one argument, replayed in order on a
        // fresh window.
        QTest::addColumn<QString>("actions");
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("nothing done") << "" << false;
        QTest::newRow("press where the caption stands") << "press 0,0" << false;
        QTest::newRow("press elsewhere") << "press 40,50" << true;
        // Pressing elsewhere and back, for instance, restores the composed picture and so ends
        // saved.
        QTest::newRow("press elsewhere and back") << "press 40,50; press 0,0" << false;
        QTest::newRow("text typed and taken back") << "type x; type back" << false;
        QTest::newRow("text changed") << "type x" << true;
        QTest::newRow("slider there and back") << "size 21; size 20" << false;
        QTest::newRow("size changed") << "size 30" << true;
        QTest::newRow("black and white") << "gray" << true;
        QTest::newRow("black and white, then redrawn") << "gray; press 0,0" << false;
        QTest::newRow("nudged there and back") << "key right; key left" << false;
        QTest::newRow("saved, then a press where it stands") << "save; press 0,0" << false;
        QTest::newRow("saved, then changed") << "save; press 5,5" << true;
        QTest::newRow("opened") << "press 40,50; open" << false;
        QTest::newRow("opened, then the caption drawn") << "open; type x; type back" << true;
    }

    void onlyRealChangesAreUnsaved()
    {
        QFETCH(QString, actions);
        QFETCH(bool, unsaved);
        Harness harness;
        const WindowControls &c = harness.window.controls();
        const QString original = c.captionEdit->text();
        // Skipping empty parts lets the empty script do nothing.
        for (const QString &action : actions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QStringList words = action.trimmed().split(QLatin1Char(' '));
            const QString verb = words.first();
            if (verb == QLatin1String("press")) {
                const QStringList xy = words.at(1).split(QLatin1Char(','));
                harness.click(QPoint(xy[0].toInt(), xy[1].toInt()));
            } else if (verb == QLatin1String("type")) {
                // The typed word is appended to the start-up text; back restores that text
                // exactly.
                c.captionEdit->setText(
                    words.at(1) == QLatin1String("back") ? original : original + words.at(1));
            } else if (verb == QLatin1String("size")) {
                c.sizeSlider->setValue(words.at(1).toInt());
            } else if (verb == QLatin1String("gray")) {
                QTest::mouseClick(c.grayButton, Qt::LeftButton);
            } else if (verb == QLatin1String("key")) {
                // Arrow keys sent to the canvas nudge the caption.
                QTest::keyClick(harness.window.canvas(), words.at(1) == QLatin1String("right")
                                                             ? Qt::Key_Right
                                                             : Qt::Key_Left);
            } else if (verb == QLatin1String("save")) {
                harness.dialogs->fileAnswers.push_back(m_folder.filePath("state.bmp"));
                QTest::mouseClick(c.saveButton, Qt::LeftButton);
            } else if (verb == QLatin1String("open")) {
                // The window may ask before opening, so a Discard is queued for it.
                harness.messages->answers << QMessageBox::Discard;
                harness.bring(Arrival::Open, m_folder.filePath(QStringLiteral("new picture.png")));
            }
        }

        QCOMPARE(harness.window.hasUnsavedChanges(), unsaved);
    }

    void noQuestionWithoutUnsavedWork_data()
    {
        QTest::addColumn<Arrival>("arrival");
        QTest::newRow("open") << Arrival::Open;
        QTest::newRow("paste") << Arrival::Paste;
        QTest::newRow("drop") << Arrival::Drop;
    }

    void noQuestionWithoutUnsavedWork()
    {
        QFETCH(Arrival, arrival);
        Harness harness;
        // A press where the caption already stands changes nothing, so the window has no unsaved
        // work.
        harness.click(QPoint(0, 0));

        harness.bring(arrival, m_folder.filePath(QStringLiteral("new picture.png")));

        QVERIFY(harness.messages->notices.isEmpty());
        QCOMPARE(harness.surface().picture(), Harness::picture());
        // A pasted picture is in no file yet.
        QCOMPARE(harness.window.hasUnsavedChanges(), arrival == Arrival::Paste);
    }

    // The question comes only when something would be replaced.
    void nothingToReplaceAsksNothing()
    {
        Harness harness;
        harness.window.controls().captionEdit->setText(QStringLiteral("未保存"));
        const QString notAPicture = m_folder.filePath(QStringLiteral("notes.png"));
        QFile notes(notAPicture);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();

        QTest::mouseClick(harness.window.controls().openButton, Qt::LeftButton); // cancelled
        harness.window.pastePicture();                                           // nothing held
        // A file that exists but is not a picture, so the open fails before anything is replaced.
        harness.bring(Arrival::Open, notAPicture);

        QCOMPARE(harness.messages->notices.size(), 2); // the two failures, no question
        for (const Notice &notice : harness.messages->notices)
            QCOMPARE(notice.icon, QMessageBox::Warning);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_MAIN(TestUnsavedWorkGuard)
#include "tst_unsavedworkguard.moc"
