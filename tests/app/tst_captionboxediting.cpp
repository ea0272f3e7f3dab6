#include "app/captionboxediting.h"

#include <QTest>
#include <QVector>

#include <functional>

using Kind = CaptionBoxEditing::Kind;
using Edit = std::function<void(CaptionBoxEditing &)>;

Q_DECLARE_METATYPE(Edit)

namespace {

Edit type(const QString &text)
{
    return [text](CaptionBoxEditing &editing) { editing.insert(text, Kind::Typing); };
}
Edit paste(const QString &text)
{
    return [text](CaptionBoxEditing &editing) { editing.insert(text, Kind::Other); };
}
Edit backspace()
{
    return
        [](CaptionBoxEditing &editing) { editing.removeTo(editing.cursor() - 1, Kind::Backspace); };
}
Edit deleteNext()
{
    return [](CaptionBoxEditing &editing) { editing.removeTo(editing.cursor() + 1, Kind::Delete); };
}
Edit moveTo(qsizetype position, bool select = false)
{
    return [position, select](CaptionBoxEditing &editing) { editing.moveCursor(position, select); };
}

struct Shown
{
    QString text;
    qsizetype cursor;
    qsizetype anchor;
};

Shown shown(const CaptionBoxEditing &editing)
{
    return {editing.text(), editing.cursor(), editing.anchor()};
}

void compareShown(const Shown &seen, const Shown &expected)
{
    QCOMPARE(seen.text, expected.text);
    QCOMPARE(seen.cursor, expected.cursor);
    QCOMPARE(seen.anchor, expected.anchor);
}

} // namespace

class TestCaptionBoxEditing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row edits "Velkin" with the cursor at its end and says how many
    // undo steps the edits make: undoing them one by one goes back through
    // the texts in between, to the start, and redoing comes back.
    void editsMergeIntoUndoSteps_data()
    {
        QTest::addColumn<QVector<Edit>>("edits");
        QTest::addColumn<QStringList>("afterEachStep");
        QTest::newRow("typing is one step")
            << QVector<Edit>{type("a"), type("b"), type("c")} << QStringList{"Velkinabc"};
        QTest::newRow("moving the cursor ends a step")
            << QVector<Edit>{type("a"), moveTo(0), type("b")} << QStringList{"Velkina", "bVelkina"};
        QTest::newRow("Backspace after typing is a step of its own")
            << QVector<Edit>{type("ab"), backspace(), backspace(), backspace()}
            << QStringList{"Velkinab", "Velki"};
        QTest::newRow("Delete runs merge")
            << QVector<Edit>{moveTo(1), deleteNext(), deleteNext(), type("x")}
            << QStringList{"Vkin", "Vxkin"};
        QTest::newRow("a paste stands alone")
            << QVector<Edit>{type("a"), paste("PP"), type("b"), type("c")}
            << QStringList{"Velkina", "VelkinaPP", "VelkinaPPbc"};
        QTest::newRow("typing over a selection")
            << QVector<Edit>{type("a"), moveTo(1, true), type("x"), type("y")}
            << QStringList{"Velkina", "Vxy"};
        QTest::newRow("line breaks pasted stay")
            << QVector<Edit>{paste("one\ntwo\r\n")} << QStringList{"Velkinone\ntwo\r\n"};
    }

    void editsMergeIntoUndoSteps()
    {
        QFETCH(QVector<Edit>, edits);
        QFETCH(QStringList, afterEachStep);
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("Velkin"));
        for (const Edit &edit : edits)
            edit(editing);
        QCOMPARE(editing.text(), afterEachStep.last());

        QStringList undone{editing.text()};
        while (editing.undo())
            undone.prepend(editing.text());
        QCOMPARE(undone, QStringList{"Velkin"} + afterEachStep);
        QVERIFY(!editing.canUndo());
        for (const QString &step : afterEachStep) {
            QVERIFY(editing.redo());
            QCOMPARE(editing.text(), step);
        }
        QVERIFY(!editing.canRedo());
    }

    // Undo puts the cursor and selection back as they were before the
    // step; redo leaves the cursor after what the step inserted.
    void undoPutsTheCursorAndSelectionBack()
    {
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("欢迎光临 Velkin"));
        editing.select(5, 2);
        QCOMPARE(editing.selectedText(), QStringLiteral("光临 "));
        editing.insert(QStringLiteral("来到"));
        compareShown(shown(editing), {QStringLiteral("欢迎来到Velkin"), 4, 4});

        QVERIFY(editing.undo());
        compareShown(shown(editing), {QStringLiteral("欢迎光临 Velkin"), 2, 5});
        QVERIFY(editing.redo());
        compareShown(shown(editing), {QStringLiteral("欢迎来到Velkin"), 4, 4});
    }

    // A new edit after an undo drops what could be redone; a new text
    // forgets all undo.
    void newEditsAndTextsDropWhatCouldBeRedone()
    {
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("ab"));
        editing.insert(QStringLiteral("c"));
        QVERIFY(editing.undo());
        editing.insert(QStringLiteral("d"));
        QVERIFY(!editing.canRedo());
        QCOMPARE(editing.text(), QStringLiteral("abd"));

        editing.setText(QStringLiteral("new"));
        QVERIFY(!editing.canUndo());
        QVERIFY(!editing.canRedo());
        compareShown(shown(editing), {QStringLiteral("new"), 3, 3});
    }

    // Removing towards a position takes the selection when there is one.
    void removingTakesTheSelectionFirst()
    {
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("Velkin"));
        editing.select(1, 4);
        QVERIFY(editing.removeTo(0, Kind::Backspace));
        QCOMPARE(editing.text(), QStringLiteral("Vin"));
        QVERIFY(!editing.removeTo(editing.cursor(), Kind::Delete)); // nothing to remove
        QVERIFY(!editing.insert(QString()));
        QCOMPARE(editing.text(), QStringLiteral("Vin"));
    }

    // What each edit, undo and redo did, for the box to keep what shows in
    // place.
    void lastChangeSaysWhatChanged()
    {
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("Velkin"));
        editing.moveCursor(2, false);
        editing.moveCursor(4, true);
        editing.insert(QStringLiteral("XYZ"));
        QCOMPARE(editing.lastChange().position, qsizetype(2));
        QCOMPARE(editing.lastChange().removed, QStringLiteral("lk"));
        QCOMPARE(editing.lastChange().inserted, QStringLiteral("XYZ"));
        editing.undo();
        QCOMPARE(editing.lastChange().removed, QStringLiteral("XYZ"));
        QCOMPARE(editing.lastChange().inserted, QStringLiteral("lk"));
    }

    // A megabyte pasted in the middle of a megabyte, typed after and taken
    // back: the texts are exact and the paste is kept as one string, shared
    // with what the box shows, not a copy per character.
    void aMegabyteIsEditedAndUndoneExactly()
    {
        const QString megabyte = QStringLiteral("欢迎光临 Velkin 👍🏽 ").repeated(60000);
        CaptionBoxEditing editing;
        editing.setText(megabyte);
        editing.moveCursor(megabyte.size() / 2, false);
        editing.insert(megabyte, Kind::Other);
        editing.insert(QStringLiteral("x"));
        editing.insert(QStringLiteral("y"));
        QCOMPARE(editing.text().size(), 2 * megabyte.size() + 2);
        QCOMPARE(editing.text().mid(megabyte.size() / 2 + megabyte.size(), 2),
                 QStringLiteral("xy"));

        QVERIFY(editing.undo());
        QCOMPARE(editing.text().size(), 2 * megabyte.size());
        QVERIFY(editing.undo());
        QCOMPARE(editing.text(), megabyte);
        QCOMPARE(editing.cursor(), megabyte.size() / 2);
        QVERIFY(editing.redo());
        QCOMPARE(editing.lastChange().inserted.constData(), megabyte.constData());
    }

    // The window holds each text the box hands it until the next one comes:
    // from then on, edits take turns between two buffers instead of new
    // memory for every keystroke, and the texts stay exact.
    void editsReuseTheTextTheWindowLetGoOf()
    {
        CaptionBoxEditing editing;
        editing.setText(QStringLiteral("欢迎光临 Velkin ").repeated(50000));
        QString shown = editing.text(); // as the window keeps it
        QVector<const QChar *> buffers;
        for (const QString &typed :
             {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")}) {
            editing.insert(typed);
            QVERIFY(editing.text().constData() != shown.constData());
            shown = editing.text();
            buffers << shown.constData();
        }
        QCOMPARE(buffers[2], buffers[0]);
        QCOMPARE(buffers[3], buffers[1]);
        QVERIFY(shown.endsWith(QStringLiteral("Velkin abcd")));
        editing.removeTo(editing.cursor() - 1, Kind::Backspace);
        QCOMPARE(editing.text().constData(), buffers[0]);
        QVERIFY(editing.text().endsWith(QStringLiteral("Velkin abc")));
        QVERIFY(shown.endsWith(QStringLiteral("Velkin abcd"))); // what the window holds stays

        // A text far smaller than the spare gets memory of its own size.
        shown = editing.text();
        editing.selectAll();
        editing.insert(QStringLiteral("x"));
        QVERIFY(editing.text().capacity() < 1024);
        QCOMPARE(editing.text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(TestCaptionBoxEditing)
#include "tst_captionboxediting.moc"
