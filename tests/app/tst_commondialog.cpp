/*
 * Tests CommonDialog, which keeps the file name, per-kind folders, filter index, colour and font
 * from one dialog to the next. Each test gets a fresh ScriptedDialogProvider from init. The
 * provider records every request it receives and answers from queued replies, where std::nullopt
 * stands for a cancel. Static helpers are checked too: they turn "label|patterns" filter strings
 * into Qt name filters and pick one entry's patterns by index.
 */
#include "app/commondialog.h"
#include "tests/support/scripteddialogprovider.h"

#include <QSignalSpy>
#include <QTest>
#include <QVector>

// The state the shared dialog carries from one dialog to the next.
class TestCommonDialog : public QObject
{
    Q_OBJECT

private:
    // Not owned: the CommonDialog created in init owns the provider, so this pointer is valid only
    // while m_common lives and is replaced on every init.
    ScriptedDialogProvider *m_dialogs = nullptr;
    std::unique_ptr<CommonDialog> m_common;

private Q_SLOTS:
    void init()
    {
        auto dialogs = std::make_unique<ScriptedDialogProvider>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        m_dialogs = dialogs.get();
        m_common = std::make_unique<CommonDialog>(std::move(dialogs));
    }

    void nameFiltersFromWindowsForm_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("expected");
        // Each label|patterns pair becomes "label (patterns)", with semicolons turned into spaces.
        // For example "图片文件|*.jpg;*.gif;*.bmp" becomes "图片文件 (*.jpg *.gif *.bmp)". A trailing
        // label with no pattern, and a pair whose pattern is empty, both yield nothing.
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("one pair") << "图片|*.jpg" << QStringList{"图片 (*.jpg)"};
        QTest::newRow("several patterns and pairs")
            << "图片文件|*.jpg;*.gif;*.bmp|所有文件|*.*"
            << QStringList{"图片文件 (*.jpg *.gif *.bmp)", "所有文件 (*.*)"};
        QTest::newRow("label without pattern dropped")
            << "JPEG|*.jpg|orphan" << QStringList{"JPEG (*.jpg)"};
        QTest::newRow("empty pattern dropped")
            << "nothing||PNG|*.png" << QStringList{"PNG (*.png)"};
    }
    void nameFiltersFromWindowsForm()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, expected);
        QCOMPARE(CommonDialog::nameFilters(filter), expected);
    }

    // An empty name starts in the folder of the last file chosen in the
    // same kind of dialog: open and save keep their own.
    void fileDialogsCarryTheNameAndKeepItOnCancel()
    {
        QSignalSpy folderChanged(m_common.get(), &CommonDialog::folderChanged);
        m_common->setFilter(QStringLiteral("JPEG|*.jpg"));
        m_common->setFileName(QStringLiteral("start.jpg"));
        // Answers are consumed in order by the first three file dialogs, and the nullopt is the
        // cancelled second open. The fourth showOpen finds no queued answer, and the test expects
        // it to report false.
        m_dialogs->fileAnswers = {QStringLiteral("/pictures/a.jpg"), std::nullopt,
                                  QStringLiteral("/out/b.jpg")};

        QVERIFY(m_common->showOpen());
        QCOMPARE(m_common->fileName(), QStringLiteral("/pictures/a.jpg"));
        // A cancelled open leaves the previously chosen name in place.
        QVERIFY(!m_common->showOpen());
        QCOMPARE(m_common->fileName(), QStringLiteral("/pictures/a.jpg"));
        // Clearing the name makes the save dialog start from the save folder set on the next line
        // instead.
        m_common->setFileName(QString());
        m_common->setFolder(FileDialogKind::Save, QStringLiteral("/saved"));
        m_common->setFilterIndex(1);
        QVERIFY(m_common->showSave());
        QCOMPARE(m_common->fileName(), QStringLiteral("/out/b.jpg"));
        m_common->setFileName(QString());
        QVERIFY(!m_common->showOpen());

        const auto &asked = m_dialogs->fileRequests;
        QCOMPARE(asked.size(), 4);
        QCOMPARE(asked[0].kind, FileDialogKind::Open);
        QCOMPARE(asked[0].startName, QStringLiteral("start.jpg"));
        QCOMPARE(asked[0].nameFilters, QStringList{"JPEG (*.jpg)"});
        QCOMPARE(asked[1].startName, QStringLiteral("/pictures/a.jpg"));
        QCOMPARE(asked[2].kind, FileDialogKind::Save);
        QCOMPARE(asked[2].startName, QStringLiteral("/saved"));
        QCOMPARE(asked[2].startFilter, 1);
        // The open folder comes from the last open answer, "/pictures/a.jpg" giving "/pictures".
        // The save in between does not disturb it.
        QCOMPARE(asked[3].startName, QStringLiteral("/pictures"));
        QCOMPARE(m_common->folder(FileDialogKind::Open), QStringLiteral("/pictures"));
        QCOMPARE(m_common->folder(FileDialogKind::Save), QStringLiteral("/out"));
        QCOMPARE(folderChanged.size(), 2);
        QCOMPARE(folderChanged[1][0].value<FileDialogKind>(), FileDialogKind::Save);
    }

    void filterPatternsByIndex_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("patterns");
        QTest::newRow("first") << 0 << QStringList{"*.jpg", "*.jpeg"};
        QTest::newRow("last") << 2 << QStringList{"*.png"};
        // An index past the last pair, or a negative one, yields an empty list rather than
        // failing. Index 2 is the third pair, PNG.
        QTest::newRow("beyond") << 3 << QStringList{};
        QTest::newRow("negative") << -1 << QStringList{};
    }

    void filterPatternsByIndex()
    {
        QFETCH(int, index);
        QFETCH(QStringList, patterns);
        const QString filter = QStringLiteral("JPEG|*.jpg;*.jpeg|Bitmap|*.bmp|PNG|*.png");

        QCOMPARE(CommonDialog::filterPatterns(filter, index), patterns);
    }

    void colorAndFontOpenAtTheLastConfirmedValue()
    {
        const CaptionFont bold{QStringLiteral("Noto Sans CJK SC"), 33.5f, true};
        // The nullopt entries are cancels; each one leaves the last confirmed value as the start
        // of the next dialog.
        m_dialogs->colorAnswers = {QColor(Qt::red), std::nullopt, QColor(Qt::green)};
        m_dialogs->fontAnswers = {bold, std::nullopt, std::nullopt};

        QVERIFY(m_common->showColor());
        QVERIFY(!m_common->showColor());
        QVERIFY(m_common->showColor());
        // The first dialog opens at the white default. The cancelled second leaves red confirmed,
        // so the third also opens at red.
        QCOMPARE(m_dialogs->colorRequests, (QVector<QColor>{Qt::white, Qt::red, Qt::red}));
        QCOMPARE(m_common->color(), QColor(Qt::green));

        QVERIFY(m_common->showFont());
        QVERIFY(!m_common->showFont());
        QVERIFY(!m_common->showFont());
        QCOMPARE(m_dialogs->fontRequests.size(), 3);
        // With no font confirmed yet, the dialog opens at 微软雅黑 20.
        QCOMPARE(m_dialogs->fontRequests[0], (CaptionFont{QStringLiteral("微软雅黑"), 20.0f}));
        QCOMPARE(m_dialogs->fontRequests[1], bold);
        QCOMPARE(m_dialogs->fontRequests[2], bold);
        QCOMPARE(m_common->font(), bold);
    }

    // The box colour's dialog offers the alpha channel; the other colour
    // dialogs neither show the alpha it left behind nor give one back.
    void onlyTheAlphaDialogSeesAndGivesAlpha()
    {
        const QColor translucentRed(255, 0, 0, 90);
        m_dialogs->colorAnswers = {translucentRed, QColor(0, 255, 0, 40), QColor(0, 0, 255, 70)};

        QVERIFY(m_common->showColor(ColorChannels::WithAlpha));
        QCOMPARE(m_common->color(), translucentRed);
        QVERIFY(m_common->showColor());
        // The opaque dialog strips the alpha from its answer, so (0,255,0,40) is kept as opaque
        // green.
        QCOMPARE(m_common->color(), QColor(0, 255, 0));
        QVERIFY(m_common->showColor(ColorChannels::WithAlpha));

        // The opaque request shows red without the 90 alpha left by the first dialog. The final
        // WithAlpha dialog starts from the opaque green, not the earlier translucent red.
        QCOMPARE(m_dialogs->colorRequests,
                 (QVector<QColor>{Qt::white, QColor(255, 0, 0), QColor(0, 255, 0)}));
        QCOMPARE(m_dialogs->colorChannelRequests,
                 (QVector<ColorChannels>{ColorChannels::WithAlpha, ColorChannels::Opaque,
                                         ColorChannels::WithAlpha}));
        QCOMPARE(m_common->color(), QColor(0, 0, 255, 70));
    }
};

QTEST_GUILESS_MAIN(TestCommonDialog)
#include "tst_commondialog.moc"
