#include "app/captionbox.h"
#include "app/croparea.h"
#include "app/cropdialog.h"
#include "app/formbuilder.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"
#include "tests/picture/picturefixtures.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTest>

namespace {

bool hasChinese(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    // Picture boxes and the canvas carry no text of their own: without a
    // name they would be read out as nameless graphics.
    void everyControlHasAChineseName()
    {
        MainWindow window;
        QSet<QWidget *> controls;

        for (const ControlDesign &design : controlDesigns()) {
            QWidget *control = controlOf(window.controls(), design);
            QVERIFY(control);
            controls.insert(control);
            const QString name = control->accessibleName();
            QVERIFY2(
                hasChinese(name),
                qPrintable(QStringLiteral("\"%1\" for \"%2\"").arg(name, design.accessibleName)));
        }
        QCOMPARE(controls.size(), controlDesigns().size());
    }

    // Buttons are read as their caption and labels as their text without the
    // colon, so what is heard matches what is seen.
    void buttonsAndLabelsAreReadAsShown()
    {
        MainWindow window;
        int checked = 0;
        for (const ControlDesign &design : controlDesigns()) {
            QWidget *control = controlOf(window.controls(), design);
            QString shown;
            if (auto *button = qobject_cast<QAbstractButton *>(control))
                shown = button->text();
            else if (auto *label = qobject_cast<QLabel *>(control))
                shown = label->text().remove(QChar(0xFF1A));
            else
                continue;
            QCOMPARE(control->accessibleName(), shown);
            ++checked;
        }
        QCOMPARE(checked, 10);
    }

    // The size slider is a slider named 字体大小 whose value is the size,
    // not a scroll bar read by its value.
    void theSizeSliderIsASliderWithTheSize()
    {
        MainWindow window;
        QScrollBar *slider = window.controls().sizeSlider;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(slider);

        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::Slider);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("字体大小"));
        QVERIFY(read->valueInterface());
        slider->setValue(27);
        QCOMPARE(read->valueInterface()->currentValue().toInt(), 27);
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("27"));
        QCOMPARE(read->valueInterface()->minimumValue().toInt(), 10);
        QCOMPARE(read->valueInterface()->maximumValue().toInt(), 40);
    }

    // The caption box is the program's own: a screen reader reads it as an
    // editable text named as designed, with its text, words, cursor and
    // selection, and may edit it; the caption follows.
    void theCaptionBoxIsAnEditableText()
    {
        MainWindow window;
        CaptionBox *box = window.controls().captionEdit;
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(box);

        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("输入文字"));
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("   Velkin  "));
        QVERIFY(read->state().editable);
        QVERIFY(read->state().focusable);
        QAccessibleTextInterface *text = read->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 11);
        QCOMPARE(text->text(3, 9), QStringLiteral("Velkin"));
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("Velkin"));
        box->setSelection(3, 6);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(start, 3);
        QCOMPARE(end, 9);
        QCOMPARE(text->cursorPosition(), 9);
        QVERIFY(text->characterRect(4).width() > 0);

        QAccessibleEditableTextInterface *edit = read->editableTextInterface();
        QVERIFY(edit);
        edit->insertText(0, QStringLiteral("欢迎"));
        QCOMPARE(box->text(), QStringLiteral("欢迎   Velkin  "));
        QCOMPARE(window.caption().text, box->text());
    }

    // The crop area, which has the focus when the crop window opens, is
    // named, can be moved and sized, and its value is where the frame
    // stands, following the keys; the output-size box is labelled.
    void theCropWindowIsNamed()
    {
        CropDialog dialog(fixtures::quadrants(2400, 1800));
        auto *area = dialog.findChild<CropArea *>(QStringLiteral("cropArea"));
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(area);

        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("裁剪区域"));
        QCOMPARE(read->role(), QAccessible::Slider);
        QVERIFY(read->state().movable);
        QVERIFY(read->state().sizeable);
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("左 300，上 0，1800×1800 像素"));
        QTest::keyClick(area, Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(read->text(QAccessible::Value), QStringLiteral("左 260，上 0，1800×1800 像素"));
        QCOMPARE(read->text(QAccessible::Description), read->text(QAccessible::Value));

        auto *sizes = dialog.findChild<QComboBox *>(QStringLiteral("outputSizeBox"));
        QLabel *label = nullptr;
        for (QLabel *each : dialog.findChildren<QLabel *>())
            if (each->buddy() == sizes)
                label = each;
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("输出大小："));
        const auto labelledBy =
            QAccessible::queryAccessibleInterface(sizes)->relations(QAccessible::Label);
        QCOMPARE(labelledBy.size(), 1);
        QCOMPARE(labelledBy[0].first->text(QAccessible::Name), QStringLiteral("输出大小"));
    }
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
