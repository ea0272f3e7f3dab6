#include "app/formbuilder.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSet>
#include <QtTest>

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
};

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
