/*
 * Tests the address panel in a real, shown MainWindow. Its box holds SiteDetails::avatarSite() and
 * must refuse every way of editing it: keys, paste, cut, input methods and the context menu.
 * Copying out must still work. The copy button should clear the clipboard and set the address,
 * tell the user in one notice, and leave the whole address selected with focus. init puts "HACK"
 * on the system clipboard so no earlier copy can satisfy a check. Seams are swapped through
 * replaceSeams, with either scripted recorders or the real QtClipboard and QtMessenger. cleanup
 * destroys the window and drops the raw pointers into it.
 */
#include "app/addresspanel.h"
#include "app/captionbox.h"
#include "app/copycommand.h"
#include "app/mainwindow.h"
#include "app/qtclipboard.h"
#include "app/qtmessenger.h"
#include "app/sitedetails.h"
#include "tests/support/scriptedclipboard.h"
#include "tests/support/scriptedmessenger.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets QKeySequence serve as a column in addressSurvivesEditingKeys_data.
Q_DECLARE_METATYPE(QKeySequence)

class TestCopyCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void copyPutsAddressOnClipboardAndSaysDone();
    void refusedClipboardTellsUserAndCarriesOn();
    void realDialogClosesBackToSelectedAddress();
    void realClipboardReceivesAddress();
    void addressSurvivesEditingKeys_data();
    void addressSurvivesEditingKeys();
    void inputMethodsAreTurnedAway();
    void contextMenuCannotChangeAddress();
    void selectedAddressCanStillBeCopiedOut();

private:
    void useScriptedSeams(bool clipboardAccepts);
    void expectWholeAddressSelectedWithFocus() const;

    std::unique_ptr<MainWindow> m_window;
    AddressPanel *m_panel = nullptr;
    QLineEdit *m_box = nullptr;
    // Not owned: the panel owns both after replaceSeams. They die with the window, which is why
    // cleanup nulls them.
    ScriptedClipboard *m_clipboard = nullptr;
    ScriptedMessenger *m_messenger = nullptr;
};

void TestCopyCommand::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    m_window->activateWindow();
    // The focus and selection checks in the tests only hold once the window is really active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_panel = m_window->findChild<AddressPanel *>();
    QVERIFY(m_panel);
    m_box = m_window->controls().addressEdit;
    QVERIFY(m_box);
    // The panel and the window's controls must name the same box, since tests drive it through
    // either.
    QCOMPARE(m_panel->addressBox(), m_box);
    QCOMPARE(m_box->text(), SiteDetails::avatarSite());
    // A value other than the address, so the real-clipboard tests cannot pass on a leftover, and
    // the paste rows would show if anything were inserted.
    QGuiApplication::clipboard()->setText(QStringLiteral("HACK"));
}

void TestCopyCommand::cleanup()
{
    m_window.reset();
    m_clipboard = nullptr;
    m_messenger = nullptr;
}

void TestCopyCommand::useScriptedSeams(bool clipboardAccepts)
{
    auto clipboard = std::make_unique<ScriptedClipboard>();
    auto messenger = std::make_unique<ScriptedMessenger>();
    clipboard->accepts = clipboardAccepts;
    // Raw pointers are kept before the unique_ptrs are moved into the panel.
    m_clipboard = clipboard.get();
    m_messenger = messenger.get();
    m_panel->replaceSeams(std::move(clipboard), std::move(messenger));
}

void TestCopyCommand::expectWholeAddressSelectedWithFocus() const
{
    QVERIFY(m_box->hasFocus());
    QCOMPARE(m_box->selectionStart(), 0);
    QCOMPARE(m_box->selectedText(), SiteDetails::avatarSite());
}

void TestCopyCommand::copyPutsAddressOnClipboardAndSaysDone()
{
    useScriptedSeams(true);
    // Focus starts elsewhere, so the checks show the copy itself brings focus back to the address.
    m_window->controls().captionEdit->setFocus();
    bool selectedBeforeClearing = false;
    // Runs inside the scripted clear. It proves the address is already fully selected with focus
    // before the clipboard is touched, not only afterwards.
    m_clipboard->beforeClear = [this, &selectedBeforeClearing] {
        selectedBeforeClearing = m_box->hasFocus() && m_box->selectionStart() == 0 &&
                                 m_box->selectedText() == m_box->text();
    };

    QTest::mouseClick(m_panel->copyButton(), Qt::LeftButton);

    QVERIFY(selectedBeforeClearing);
    // The log must show exactly one clear and then one setText with the address, in that order.
    const QStringList expectedCalls = {QStringLiteral("clear"),
                                       QStringLiteral("setText:") + SiteDetails::avatarSite()};
    QCOMPARE(m_clipboard->log, expectedCalls);
    QCOMPARE(m_clipboard->text(), m_box->text());
    QCOMPARE(m_messenger->notices.size(), 1);
    const Notice &notice = m_messenger->notices.first();
    QCOMPARE(notice.title, QStringLiteral("OK"));
    QCOMPARE(notice.text, QStringLiteral("复制完成"));
    QCOMPARE(notice.icon, QMessageBox::NoIcon);
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    expectWholeAddressSelectedWithFocus();
}

void TestCopyCommand::refusedClipboardTellsUserAndCarriesOn()
{
    // The scripted clipboard refuses writes here. The user gets a single notice with the failure
    // text and no success text, and the address stays selected.
    useScriptedSeams(false);

    QTest::mouseClick(m_panel->copyButton(), Qt::LeftButton);

    QCOMPARE(m_messenger->notices.size(), 1);
    const Notice &notice = m_messenger->notices.first();
    QCOMPARE(notice.text, QStringLiteral("无法写入剪贴板，请稍后再试。"));
    QVERIFY(!notice.text.contains(QStringLiteral("复制完成")));
    QCOMPARE(notice.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(m_box->text(), SiteDetails::avatarSite());
    expectWholeAddressSelectedWithFocus();

    // A later copy still runs once the clipboard accepts again.
    m_clipboard->accepts = true;
    QTest::mouseClick(m_panel->copyButton(), Qt::LeftButton);
    QCOMPARE(m_messenger->notices.size(), 2);
    QCOMPARE(m_messenger->notices.last().text, CopyCommand::doneText());
}

// The dialog the window really runs: shown modally, closed by the user with
// its only button, after which the address is selected again.
void TestCopyCommand::realDialogClosesBackToSelectedAddress()
{
    auto clipboard = std::make_unique<ScriptedClipboard>();
    // The real messenger shows a modal message box. The click below blocks until that box closes.
    m_panel->replaceSeams(std::move(clipboard), std::make_unique<QtMessenger>(m_window.get()));

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::Warning;
    int buttonCount = -1;
    QMessageBox::StandardButtons buttons;
    bool wasModal = false;
    // A zero timer fires inside the modal box's event loop, reads the box, then presses Return on
    // it. If no box is active it does nothing, and the sentinel values (Warning, -1) make the
    // checks fail.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        wasModal = box->isModal();
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        buttonCount = int(box->buttons().size());
        QTest::keyClick(box, Qt::Key_Return);
    });

    QTest::mouseClick(m_panel->copyButton(), Qt::LeftButton);

    QVERIFY(wasModal);
    QCOMPARE(title, QStringLiteral("OK"));
    QCOMPARE(text, QStringLiteral("复制完成"));
    QCOMPARE(icon, QMessageBox::NoIcon);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(buttonCount, 1);
    QVERIFY(!QApplication::activeModalWidget());
    // Activation returns to the window asynchronously after the box closes, hence the retrying
    // check.
    QTRY_VERIFY(m_window->isActiveWindow());
    expectWholeAddressSelectedWithFocus();
}

void TestCopyCommand::realClipboardReceivesAddress()
{
    auto messenger = std::make_unique<ScriptedMessenger>();
    ScriptedMessenger *messages = messenger.get();
    // The real clipboard adapter is checked through the system clipboard, which init left holding
    // "HACK".
    m_panel->replaceSeams(std::make_unique<QtClipboard>(), std::move(messenger));

    QTest::mouseClick(m_panel->copyButton(), Qt::LeftButton);

    QCOMPARE(QGuiApplication::clipboard()->text(), SiteDetails::avatarSite());
    QCOMPARE(messages->notices.size(), 1);
    QCOMPARE(messages->notices.first().text, CopyCommand::doneText());
}

void TestCopyCommand::addressSurvivesEditingKeys_data()
{
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QKeySequence>("keys");

    // A cursor of -1 means the end of the address. The paste rows put the cursor at 4, so a pasted
    // "HACK" would show mid-address.
    const QKeySequence none;
    QTest::newRow("typing at the end") << false << -1 << QStringLiteral("abc") << none;
    QTest::newRow("typing over selection") << true << 0 << QStringLiteral("x") << none;
    QTest::newRow("Backspace at the end")
        << false << -1 << QString() << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("Backspace on selection")
        << true << 0 << QString() << QKeySequence(Qt::Key_Backspace);
    QTest::newRow("Delete at the start") << false << 0 << QString() << QKeySequence(Qt::Key_Delete);
    QTest::newRow("Delete on selection") << true << 0 << QString() << QKeySequence(Qt::Key_Delete);
    QTest::newRow("paste Ctrl+V") << false << 4 << QString() << QKeySequence(QKeySequence::Paste);
    QTest::newRow("paste over selection")
        << true << 0 << QString() << QKeySequence(QKeySequence::Paste);
    QTest::newRow("paste Shift+Insert")
        << false << 4 << QString() << QKeySequence(Qt::SHIFT | Qt::Key_Insert);
    QTest::newRow("cut Ctrl+X") << true << 0 << QString() << QKeySequence(QKeySequence::Cut);
    QTest::newRow("cut Shift+Delete")
        << true << 0 << QString() << QKeySequence(Qt::SHIFT | Qt::Key_Delete);
    QTest::newRow("delete word Ctrl+Backspace")
        << false << -1 << QString() << QKeySequence(Qt::CTRL | Qt::Key_Backspace);
}

void TestCopyCommand::addressSurvivesEditingKeys()
{
    QFETCH(bool, selectAll);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QKeySequence, keys);

    m_box->setFocus();
    QVERIFY(m_box->hasFocus());
    m_box->setCursorPosition(cursor < 0 ? int(m_box->text().size()) : cursor);
    if (selectAll)
        QTest::keySequence(m_box, QKeySequence::SelectAll);
    if (!typed.isEmpty())
        QTest::keyClicks(m_box, typed);
    if (!keys.isEmpty())
        QTest::keySequence(m_box, keys);

    // Besides the text being unchanged, no undo step means no edit was recorded at all, not just
    // reverted.
    QCOMPARE(m_box->text(), SiteDetails::avatarSite());
    QVERIFY(!m_box->isUndoAvailable());
}

// Chinese is typed through an input method, which commits text only to a
// focus object that answers ImEnabled.
void TestCopyCommand::inputMethodsAreTurnedAway()
{
    m_box->setFocus();
    // The box must answer false to ImEnabled, so an input method commits nothing to it.
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(m_box, &query);
    QCOMPARE(query.value(Qt::ImEnabled).toBool(), false);

    // And should one commit text all the same, the address does not take it.
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("头像"));
    QApplication::sendEvent(m_box, &commit);
    QCOMPARE(m_box->text(), SiteDetails::avatarSite());
}

void TestCopyCommand::contextMenuCannotChangeAddress()
{
    // Part selected, so that both copy and select-all are offered.
    m_box->setSelection(0, 3);
    // Each enabled action is triggered in turn, and the partial selection is restored after each
    // so later copy and select-all actions stay enabled. Paste would insert the "HACK" left by
    // init.
    std::unique_ptr<QMenu> menu(m_box->createStandardContextMenu());
    int triggered = 0;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator() || !action->isEnabled())
            continue;
        action->trigger();
        ++triggered;
        QCOMPARE(m_box->text(), SiteDetails::avatarSite());
        m_box->setSelection(0, 3);
    }
    QVERIFY2(triggered >= 2, "copy and select-all should stay on the menu");
}

void TestCopyCommand::selectedAddressCanStillBeCopiedOut()
{
    // No seams are replaced, so this uses the box's own copy. The system clipboard must change
    // from "HACK" to the address.
    m_box->setFocus();
    QTest::keySequence(m_box, QKeySequence::SelectAll);
    QTest::keySequence(m_box, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), SiteDetails::avatarSite());
}

QTEST_MAIN(TestCopyCommand)
#include "tst_copycommand.moc"
