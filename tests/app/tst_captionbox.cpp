#include "app/canvas.h"
#include "app/captionbox.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "language/translations.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QUrl>
#include <QVector>

#include <functional>

Q_DECLARE_METATYPE(Language)

namespace CaptionBoxText {
// Spans in QCOMPARE's messages.
char *toString(const Span &span)
{
    return QTest::toString(QStringLiteral("%1..%2").arg(span.start).arg(span.end));
}
} // namespace CaptionBoxText

namespace {

// A key as the tests press it: a key with its modifiers, or text typed as
// one keystroke (an emoji of several code units, as an input method or a
// keyboard layout hands it over).
struct Key
{
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text;
};

Key press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return {key, modifiers, QString()};
}
Key typed(const QString &text)
{
    return {Qt::Key_unknown, Qt::NoModifier, text};
}

// Each key is followed by a paint, as on a screen: the line edit follows
// the cursor with its scroll only when it paints.
template <typename Box> void pressKeys(Box *box, const QVector<Key> &keys)
{
    for (const Key &key : keys) {
        if (key.text.isEmpty())
            QTest::keyClick(box, key.key, key.modifiers);
        else
            QTest::sendKeyEvent(QTest::Click, box, key.key, key.text, key.modifiers);
        box->repaint();
    }
}

// What a box shows of its state.
struct Seen
{
    QString text;
    int cursor;
    QString selected;
};

template <typename Box> Seen seenIn(Box *box)
{
    return {box->text(), box->cursorPosition(), box->selectedText()};
}

void compareSeen(const Seen &box, const Seen &lineEdit)
{
    QCOMPARE(box.text, lineEdit.text);
    QCOMPARE(box.cursor, lineEdit.cursor);
    QCOMPARE(box.selected, lineEdit.selected);
}

// A window holding Qt's line edit and the caption box at the caption box's
// design size, in the window's font, the emoji in colour: the line edit is
// what the box must look and behave like.
class SideBySide
{
public:
    SideBySide()
    {
        QFont font(QStringLiteral("微软雅黑"));
        font.setPointSizeF(9.0);
        m_window.setFont(font);
        m_window.resize(400, 80);
        lineEdit = new QLineEdit(&m_window);
        lineEdit->setMaxLength(std::numeric_limits<int>::max());
        box = new CaptionBox(QString(), &m_window);
        for (QWidget *widget : {static_cast<QWidget *>(lineEdit), static_cast<QWidget *>(box)})
            widget->setFont(withColourEmoji(widget->font()));
        lineEdit->setGeometry(10, 10, 169, 25);
        box->setGeometry(10, 45, 169, 25);
        m_window.show();
        m_window.activateWindow();
        active = QTest::qWaitForWindowActive(&m_window);
    }

    // The same steps on each, one after the other, and what each shows.
    template <typename Step> void onBoth(Step step)
    {
        step(lineEdit);
        step(box);
    }

    QLineEdit *lineEdit = nullptr;
    CaptionBox *box = nullptr;
    bool active = false;

private:
    QWidget m_window;
};

QString megabyteCaption()
{
    const QString phrase = QStringLiteral("欢迎光临 Velkin ");
    return phrase.repeated((1 << 20) / phrase.toUtf8().size() + 1);
}

int differingPixels(const QImage &one, const QImage &other)
{
    if (one.size() != other.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += one.pixel(x, y) != other.pixel(x, y);
    return differing;
}

QMenu *openContextMenu(CaptionBox *box)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 10),
                            box->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(box, &event);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

} // namespace

class TestCaptionBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        // The cursor stays shown, so both boxes are grabbed alike.
        QGuiApplication::styleHints()->setCursorFlashTime(0);
    }

    // Drawn pixel for pixel as Qt's line edit draws the same text, focused
    // or not, scrolled or not: the frame, the font, the baseline, the
    // selection and the cursor.
    void looksLikeQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QVector<Key>>("keys");
        const QString design = QStringLiteral("   Velkin  ");
        QTest::newRow("the design's caption") << design << false << QVector<Key>{};
        QTest::newRow("focused, cursor at the end") << design << true << QVector<Key>{};
        QTest::newRow("cursor moved in")
            << design << true << QVector<Key>{press(Qt::Key_Left), press(Qt::Key_Left)};
        QTest::newRow("a selection")
            << design << true
            << QVector<Key>{press(Qt::Key_Home), press(Qt::Key_Right, Qt::ShiftModifier),
                            press(Qt::Key_Right, Qt::ShiftModifier)};
        QTest::newRow("Chinese and emoji")
            << QStringLiteral("欢迎光临 👍🏽 Velkin 🇨🇳") << true << QVector<Key>{};
        QTest::newRow("scripts from other fonts")
            << QStringLiteral(u"Ωμέγα ✓ नमस्ते ทดสอบ مرحبا") << true << QVector<Key>{};
        QTest::newRow("empty") << QString() << true << QVector<Key>{};
        const QString longer = QStringLiteral("欢迎光临 Velkin 的头像 ").repeated(4);
        QTest::newRow("longer than the box, at its end") << longer << true << QVector<Key>{};
        QTest::newRow("longer than the box, at its start")
            << longer << true << QVector<Key>{press(Qt::Key_Home)};
        QTest::newRow("scrolled back a word at a time")
            << longer << true
            << QVector<Key>{press(Qt::Key_Left, Qt::ControlModifier),
                            press(Qt::Key_Left, Qt::ControlModifier),
                            press(Qt::Key_Left, Qt::ControlModifier)};
        QTest::newRow("typed at the end of a long text")
            << longer << true << QVector<Key>{typed("a"), typed(QStringLiteral("欢")), typed("b")};
    }

    void looksLikeQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(bool, focused);
        QFETCH(QVector<Key>, keys);
        SideBySide both;
        QVERIFY(both.active);
        QImage lineEdit, box;
        const auto show = [&](auto *widget, QImage &shot) {
            if (focused)
                widget->setFocus();
            else
                widget->window()->setFocus();
            widget->setText(text);
            widget->repaint();
            pressKeys(widget, keys);
            shot = widget->grab().toImage();
        };
        show(both.lineEdit, lineEdit);
        show(both.box, box);
        QCOMPARE(both.box->laidOutSpan(), (CaptionBoxText::Span{0, both.box->text().size()}));
        const int differing = differingPixels(box, lineEdit);
        if (differing != 0) {
            box.save(QDir::temp().filePath(QStringLiteral("captionbox-box.png")));
            lineEdit.save(QDir::temp().filePath(QStringLiteral("captionbox-lineedit.png")));
        }
        QCOMPARE(differing, 0);
    }

    // A long text is laid out from a stretch around the cursor, which starts
    // within the text: the box shows what Qt's line edit shows holding just
    // that stretch, with the cursor and selection in the same places. (Laid
    // out from the text's start the glyphs could sit a fraction of a pixel
    // elsewhere.) The stretch stays a few thousand characters at most.
    void longTextsShowTheirStretchAsQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<Key>>("keys");
        const QString longer =
            QStringLiteral("欢迎光临 Velkin 的头像 👍🏽 ").repeated(100);
        QTest::newRow("two thousand characters, selected from the second word")
            << longer
            << QVector<Key>{press(Qt::Key_Home), press(Qt::Key_Right, Qt::ControlModifier),
                            press(Qt::Key_End, Qt::ShiftModifier)};
        QTest::newRow("two thousand characters, back a word from the end")
            << longer << QVector<Key>{press(Qt::Key_Left, Qt::ControlModifier)};
        QTest::newRow("letters under many accents, near the middle")
            << (QStringLiteral("a") + QString(20, QChar(0x0301))).repeated(400)
            << QVector<Key>{press(Qt::Key_Home), press(Qt::Key_Right, Qt::ControlModifier)};
        QTest::newRow("a megabyte, at its end") << megabyteCaption() << QVector<Key>{};
        QTest::newRow("a megabyte, typed at its end")
            << megabyteCaption() << QVector<Key>{typed("a"), typed(QStringLiteral("欢"))};
    }

    void longTextsShowTheirStretchAsQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(QVector<Key>, keys);
        SideBySide both;
        QVERIFY(both.active);
        CaptionBox *box = both.box;
        box->setFocus();
        box->setText(text);
        box->repaint();
        pressKeys(box, keys);
        const QImage boxShot = box->grab().toImage();
        const CaptionBoxText::Span span = box->laidOutSpan();
        QVERIFY(span.start > 0);
        QVERIFY2(span.size() <= 2 * 4096 + 64, qPrintable(QString::number(span.size())));
        // The stretch runs past both edges of the box, unless the text ends.
        const int y = box->height() / 2;
        QVERIFY(box->cursorPositionAt(QPoint(0, y)) > span.start);
        if (span.end < box->text().size())
            QVERIFY(box->cursorPositionAt(QPoint(box->width(), y)) < span.end);

        // The selection and cursor within the stretch, before the box loses
        // the focus and with it its selection.
        const int cursor = int(box->cursorPosition() - span.start);
        int anchor = cursor;
        if (box->hasSelectedText()) {
            const qsizetype selectionEnd = box->selectionStart() + box->selectedText().size();
            const int start =
                int(std::max<qsizetype>(box->selectionStart(), span.start) - span.start);
            const int end = int(std::min(selectionEnd, span.end) - span.start);
            anchor = cursor == start ? end : start;
        }
        QLineEdit *lineEdit = both.lineEdit;
        lineEdit->setFocus();
        lineEdit->setText(box->text().mid(span.start, span.size()));
        lineEdit->repaint();
        if (anchor != cursor)
            lineEdit->setSelection(anchor, cursor - anchor);
        else
            lineEdit->setCursorPosition(cursor);
        const QImage lineEditShot = lineEdit->grab().toImage();
        const int differing = differingPixels(boxShot, lineEditShot);
        if (differing != 0) {
            boxShot.save(QDir::temp().filePath(QStringLiteral("captionbox-box.png")));
            lineEditShot.save(QDir::temp().filePath(QStringLiteral("captionbox-lineedit.png")));
        }
        QCOMPARE(differing, 0);
    }

    // Keys edit and move as in Qt's line edit; each row starts from the
    // text with the cursor at its end.
    void editsAsQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVector<Key>>("keys");
        const QString design = QStringLiteral("   Velkin  ");
        const QString mixed =
            QStringLiteral(u"欢迎 👍🏽 e\u0301t\u00E9, 👨‍👩‍👧 ok.");
        QTest::newRow("typing Chinese and emoji")
            << design
            << QVector<Key>{typed(QStringLiteral("欢迎")), typed(QStringLiteral(u"👍🏽")),
                            typed(QStringLiteral(u"🇨🇳"))};
        QTest::newRow("Home, End and characters")
            << mixed
            << QVector<Key>{press(Qt::Key_Home),  press(Qt::Key_Right), press(Qt::Key_Right),
                            press(Qt::Key_Right), press(Qt::Key_Right), press(Qt::Key_End),
                            press(Qt::Key_Left),  press(Qt::Key_Left),  press(Qt::Key_Left)};
        QTest::newRow("Shift selects") << mixed
                                       << QVector<Key>{press(Qt::Key_Left, Qt::ShiftModifier),
                                                       press(Qt::Key_Left, Qt::ShiftModifier),
                                                       press(Qt::Key_Home, Qt::ShiftModifier)};
        QTest::newRow("Ctrl steps by words")
            << mixed
            << QVector<Key>{press(Qt::Key_Left, Qt::ControlModifier),
                            press(Qt::Key_Left, Qt::ControlModifier),
                            press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier),
                            press(Qt::Key_Right, Qt::ControlModifier)};
        QTest::newRow("Backspace takes code points, Delete clusters")
            << mixed << QVector<Key>{press(Qt::Key_Left),      press(Qt::Key_Left),
                                     press(Qt::Key_Backspace), press(Qt::Key_Backspace),
                                     press(Qt::Key_Home),      press(Qt::Key_Right),
                                     press(Qt::Key_Right),     press(Qt::Key_Right),
                                     press(Qt::Key_Delete),    press(Qt::Key_Delete)};
        QTest::newRow("Ctrl+Backspace and Ctrl+Delete take words")
            << mixed
            << QVector<Key>{press(Qt::Key_Backspace, Qt::ControlModifier), press(Qt::Key_Home),
                            press(Qt::Key_Delete, Qt::ControlModifier)};
        QTest::newRow("select all and type over")
            << design << QVector<Key>{press(Qt::Key_A, Qt::ControlModifier), typed("x")};
        QTest::newRow("select, then Backspace")
            << design
            << QVector<Key>{press(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier),
                            press(Qt::Key_Backspace)};
        QTest::newRow("undo and redo typing, the box's own")
            << design
            << QVector<Key>{typed("a"),
                            typed("b"),
                            press(Qt::Key_Left),
                            typed("c"),
                            press(Qt::Key_Z, Qt::ControlModifier),
                            press(Qt::Key_Z, Qt::ControlModifier),
                            press(Qt::Key_Y, Qt::ControlModifier)};
        QTest::newRow("Escape and control keys type nothing")
            << design << QVector<Key>{press(Qt::Key_Escape), press(Qt::Key_Q, Qt::ControlModifier)};
    }

    void editsAsQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(QVector<Key>, keys);
        SideBySide both;
        QVERIFY(both.active);
        QVector<Seen> lineEdit, box;
        const auto edit = [&](auto *widget, QVector<Seen> &seen) {
            widget->setFocus();
            widget->setText(text);
            for (const Key &key : keys) {
                pressKeys(widget, {key});
                seen << seenIn(widget);
            }
        };
        edit(both.lineEdit, lineEdit);
        edit(both.box, box);
        for (int step = 0; step < keys.size(); ++step)
            compareSeen(box[step], lineEdit[step]);
    }

    // With a selection an arrow key ends it where the arrow points, as on
    // every desktop.
    void arrowsEndASelectionAtItsEdge()
    {
        CaptionBox box(QStringLiteral("Velkin"));
        box.setSelection(1, 3);
        QTest::keyClick(&box, Qt::Key_Left);
        QCOMPARE(box.cursorPosition(), 1);
        QVERIFY(!box.hasSelectedText());
        box.setSelection(1, 3);
        QTest::keyClick(&box, Qt::Key_Right);
        QCOMPARE(box.cursorPosition(), 4);
    }

    // Clicks, drags and double clicks land where the line edit's do.
    void mouseAsQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("keysLeft"); // of the cursor at the end first
        const QString longer =
            QStringLiteral("欢迎光临 Velkin 的头像 👍🏽 ").repeated(6);
        QTest::newRow("short") << QStringLiteral("   Velkin 欢迎 ") << 0;
        QTest::newRow("scrolled to the end") << longer << 0;
        QTest::newRow("scrolled into the middle") << longer << 40;
    }

    void mouseAsQtsLineEdit()
    {
        QFETCH(QString, text);
        QFETCH(int, keysLeft);
        SideBySide both;
        QVERIFY(both.active);
        QVector<Seen> lineEdit, box;
        const auto useMouse = [&](auto *widget, QVector<Seen> &seen) {
            widget->setFocus();
            widget->setText(text);
            widget->repaint();
            pressKeys(widget, QVector<Key>(keysLeft, press(Qt::Key_Left)));
            const int y = widget->height() / 2;
            for (int x : {3, 20, 57, 90, 150}) {
                QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(x, y));
                widget->repaint();
                seen << seenIn(widget);
            }
            QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier, QPoint(40, y));
            widget->repaint();
            seen << seenIn(widget);
            QTest::mousePress(widget, Qt::LeftButton, {}, QPoint(30, y));
            widget->repaint();
            for (int x : {60, 120, 200, 260}) {
                QTest::mouseMove(widget, QPoint(x, y));
                widget->repaint();
                seen << seenIn(widget);
            }
            QTest::mouseRelease(widget, Qt::LeftButton, {}, QPoint(260, y));
            widget->repaint();
            QTest::mouseDClick(widget, Qt::LeftButton, {}, QPoint(70, y));
            seen << seenIn(widget);
        };
        useMouse(both.lineEdit, lineEdit);
        useMouse(both.box, box);
        for (int step = 0; step < lineEdit.size(); ++step)
            compareSeen(box[step], lineEdit[step]);
    }

    // Cut and paste through the clipboard; a text of several lines keeps
    // its line breaks, which the canvas draws as lines.
    void cutCopyAndPaste()
    {
        SideBySide both;
        QVERIFY(both.active);
        QVector<Seen> lineEdit, box;
        QVector<QString> clipboards[2];
        const auto useClipboard = [&](auto *widget, QVector<Seen> &seen, QVector<QString> &held) {
            widget->setFocus();
            widget->setText(QStringLiteral("欢迎光临 Velkin"));
            QTest::keyClick(widget, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(widget, Qt::Key_X, Qt::ControlModifier);
            held << QGuiApplication::clipboard()->text();
            seen << seenIn(widget);
            QTest::keyClick(widget, Qt::Key_Home);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            seen << seenIn(widget);
            QGuiApplication::clipboard()->setText(QStringLiteral("第一行\n第二行\r\n"));
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            seen << seenIn(widget);
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(widget, Qt::Key_C, Qt::ControlModifier);
            held << QGuiApplication::clipboard()->text();
        };
        useClipboard(both.lineEdit, lineEdit, clipboards[0]);
        useClipboard(both.box, box, clipboards[1]);
        QCOMPARE(clipboards[1], clipboards[0]);
        for (int step = 0; step < lineEdit.size(); ++step)
            compareSeen(box[step], lineEdit[step]);
        QVERIFY(both.box->text().contains(QStringLiteral("第一行\n第二行\r\n")));
    }

    // Text dropped on the box goes in where it is dropped, as Qt's line
    // edit takes it; files and pictures are left to the window.
    void textIsDroppedWhereItFalls()
    {
        SideBySide both;
        QVERIFY(both.active);
        QVector<Seen> lineEdit, box;
        const auto drop = [&](auto *widget, QVector<Seen> &seen) {
            widget->setText(QStringLiteral("Velkin 欢迎"));
            widget->repaint();
            QMimeData text;
            text.setText(QStringLiteral("光临"));
            const QPoint at(45, widget->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, {});
            QApplication::sendEvent(widget, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent dropped(at, Qt::CopyAction, &text, Qt::LeftButton, {});
            QApplication::sendEvent(widget, &dropped);
            QVERIFY(dropped.isAccepted());
            seen << seenIn(widget);
        };
        drop(both.lineEdit, lineEdit);
        drop(both.box, box);
        compareSeen(box.first(), lineEdit.first());
        QVERIFY(both.box->text().contains(QStringLiteral("光临")));
        both.box->undo();
        QCOMPARE(both.box->text(), QStringLiteral("Velkin 欢迎"));

        QMimeData file;
        const QString photo = QDir::temp().filePath(QStringLiteral("photo.jpg"));
        file.setUrls({QUrl::fromLocalFile(photo)});
        file.setText(photo);
        QDragEnterEvent enter(QPoint(45, 10), Qt::CopyAction, &file, Qt::LeftButton, {});
        QApplication::sendEvent(both.box, &enter);
        QVERIFY(!enter.isAccepted());
    }

    // Return and leaving the box after a change end the editing; focus by
    // Tab selects the whole text.
    void editingFinishesOnReturnAndOnLeaving()
    {
        SideBySide both;
        QVERIFY(both.active);
        CaptionBox *box = both.box;
        QSignalSpy finished(box, &CaptionBox::editingFinished);
        QSignalSpy changed(box, &CaptionBox::textChanged);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.last().first().toString(), QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(finished.size(), 1);
        both.lineEdit->setFocus();
        QCOMPARE(finished.size(), 1); // nothing changed since Return
        box->setFocus();
        QTest::keyClick(box, Qt::Key_B);
        both.lineEdit->setFocus();
        QCOMPARE(finished.size(), 2);

        QTest::keyClick(both.lineEdit, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("ab"));
    }

    // An input method composes in the box: the preedit shows at the cursor
    // but is no part of the text until committed, and the committed text is
    // typing the box can undo. The input method is told where the cursor
    // is and the text around it.
    void inputMethodsComposeAndCommit()
    {
        SideBySide both;
        QVERIFY(both.active);
        CaptionBox *box = both.box;
        box->setFocus();
        box->setText(QStringLiteral("Velkin"));
        QVERIFY(box->testAttribute(Qt::WA_InputMethodEnabled));
        QVERIFY(box->inputMethodQuery(Qt::ImEnabled).toBool());
        QSignalSpy changed(box, &CaptionBox::textChanged);
        const QRect before = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();

        QInputMethodEvent composing(QStringLiteral("nihao"), {});
        QApplication::sendEvent(box, &composing);
        QCOMPARE(box->text(), QStringLiteral("Velkin"));
        QCOMPARE(changed.size(), 0);
        QVERIFY(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().x() > before.x());

        QInputMethodEvent committing;
        committing.setCommitString(QStringLiteral("你好"));
        QApplication::sendEvent(box, &committing);
        QCOMPARE(box->text(), QStringLiteral("Velkin你好"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(box->inputMethodQuery(Qt::ImSurroundingText).toString(),
                 QStringLiteral("Velkin你好"));
        QCOMPARE(box->inputMethodQuery(Qt::ImCursorPosition).toInt(), 8);

        QInputMethodEvent replacing;
        replacing.setCommitString(QStringLiteral("您"), -2, 1);
        QApplication::sendEvent(box, &replacing);
        QCOMPARE(box->text(), QStringLiteral("Velkin您好"));
        box->undo(); // the replacement, a step of its own
        QCOMPARE(box->text(), QStringLiteral("Velkin你好"));
        box->undo();
        QCOMPARE(box->text(), QStringLiteral("Velkin"));
    }

    // In a caption of a megabyte an input method is told of the text near
    // the cursor, counted from there, not of the whole caption.
    void inputMethodsHearOfTheTextNearTheCursor()
    {
        CaptionBox box;
        const QString text = megabyteCaption();
        box.setText(text);
        box.setCursorPosition(int(text.size() / 2));
        const QString around = box.inputMethodQuery(Qt::ImSurroundingText).toString();
        const int cursor = box.inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY2(around.size() < 4096, qPrintable(QString::number(around.size())));
        QCOMPARE(around.left(cursor), text.mid(text.size() / 2 - cursor, cursor));
        QCOMPARE(around.mid(cursor), text.mid(text.size() / 2, around.size() - cursor));
        QCOMPARE(box.inputMethodQuery(Qt::ImAbsolutePosition).toInt(), int(text.size() / 2));
        QCOMPARE(box.inputMethodQuery(Qt::ImTextBeforeCursor).toString(), around.left(cursor));
        QCOMPARE(box.inputMethodQuery(Qt::ImTextAfterCursor).toString(), around.mid(cursor));
    }

    // Typing, clicking and moving in a megabyte edit the whole text while
    // the box lays out only what is near the cursor.
    void aMegabyteEditsWholeAndShowsNearTheCursor()
    {
        SideBySide both;
        QVERIFY(both.active);
        CaptionBox *box = both.box;
        const QString text = megabyteCaption();
        box->setFocus();
        box->setText(text);
        QTest::keyClick(box, Qt::Key_X);
        QCOMPARE(box->text().size(), text.size() + 1);
        QVERIFY(box->characterRect(int(text.size())).isValid());
        QVERIFY(box->characterRect(0).isNull()); // far from what shows

        box->setCursorPosition(int(text.size() / 2));
        QTest::keyClick(box, Qt::Key_Y);
        QCOMPARE(box->text().mid(text.size() / 2, 1), QStringLiteral("y"));
        QCOMPARE(box->text().size(), text.size() + 2);
        const int cursor = box->cursorPosition();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, box->height() / 2));
        QVERIFY(qAbs(box->cursorPosition() - cursor) < 40);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(box->cursorPosition(), 0);
        QVERIFY(box->characterRect(0).isValid());
    }

    // Undo, redo, cut, copy, paste, delete and select all, in the window's
    // language, each offered when it can act.
    void theMenuSpeaksTheWindowsLanguage_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("Chinese") << Language::Chinese << QStringList{"撤销", "重做", "剪切", "复制",
                                                                     "粘贴", "删除", "全选"};
        QTest::newRow("English") << Language::English
                                 << QStringList{"Undo",  "Redo",   "Cut",       "Copy",
                                                "Paste", "Delete", "Select All"};
    }

    void theMenuSpeaksTheWindowsLanguage()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, entries);
        const Translations translations(language);
        SideBySide both;
        QVERIFY(both.active);
        CaptionBox *box = both.box;
        box->setFocus();
        box->setText(QStringLiteral("Velkin"));
        QTest::keyClick(box, Qt::Key_A);
        box->setSelection(0, 3);
        QGuiApplication::clipboard()->setText(QStringLiteral("粘贴"));

        QMenu *menu = openContextMenu(box);
        QVERIFY(menu);
        QStringList texts;
        QList<bool> enabled;
        for (QAction *action : menu->actions()) {
            if (action->isSeparator())
                continue;
            texts << action->text().section(QLatin1Char('\t'), 0, 0);
            enabled << action->isEnabled();
        }
        QCOMPARE(texts, entries);
        QCOMPARE(enabled, (QList<bool>{true, false, true, true, true, true, true}));
        menu->actions().constLast()->trigger();
        menu->close();
        QCOMPARE(box->selectedText(), QStringLiteral("Velkina"));

        box->setText(QString());
        menu = openContextMenu(box);
        QVERIFY(menu);
        for (QAction *action : menu->actions())
            if (!action->isSeparator() &&
                action->text().section(QLatin1Char('\t'), 0, 0) != entries[4])
                QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        menu->close();
    }

    // In the window: typing goes to the caption, Ctrl+Z takes the box's own
    // typing back first, then the window's steps; an input method's text
    // is typing like any other.
    void inTheWindowTheBoxUndoesFirst()
    {
        MainWindow window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        CaptionBox *box = window.controls().captionEdit;
        box->setFocus();
        box->end(false);
        QTest::keyClicks(box, QStringLiteral("ab"));
        QInputMethodEvent committing;
        committing.setCommitString(QStringLiteral("欢"));
        QApplication::sendEvent(box, &committing);
        QCOMPARE(window.caption().text, QStringLiteral("   Velkin  ab欢"));

        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(window.caption().text, QStringLiteral("   Velkin  "));
        QVERIFY(!box->isUndoAvailable());
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(window.caption().text, QStringLiteral("   Velkin  ab欢"));
    }
};

QTEST_MAIN(TestCaptionBox)
#include "tst_captionbox.moc"
