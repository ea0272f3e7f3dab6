#include "app/accessiblenames.h"
#include "app/formdesign.h"
#include "app/mainwindow.h"
#include "caption/fontfaces.h"

#include <QAbstractButton>
#include <QLabel>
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

// Qt names the parts it builds inside a control (viewport, scroll bar
// containers) "qt_..."; the control's own name speaks for them.
QList<QWidget *> designedControls(QWidget &window)
{
    QList<QWidget *> controls;
    for (QWidget *child : window.findChildren<QWidget *>()) {
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_")))
            controls << child;
    }
    return controls;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installFontSubstitutions(); }

    void everyControlHasAChineseName()
    {
        MainWindow window;
        const QList<QWidget *> controls = designedControls(window);

        QCOMPARE(controls.size(), controlDesigns().size());
        for (QWidget *control : controls) {
            const QString name = control->accessibleName();
            QVERIFY2(hasChinese(name),
                     qPrintable(control->objectName() + QStringLiteral(" is named \"") + name +
                                QLatin1Char('"')));
        }
    }

    // A renamed control would silently lose its name; catch table rows that
    // no longer match any control.
    void everyTableRowNamesAControl()
    {
        MainWindow window;
        for (const AccessibleName &entry : accessibleNames())
            QVERIFY2(window.findChild<QWidget *>(entry.control), qPrintable(entry.control));
    }

    // Buttons are read as their caption and labels as their text without the
    // colon, so what is heard matches what is seen.
    void buttonsAndLabelsAreReadAsShown()
    {
        MainWindow window;
        int checked = 0;
        for (QWidget *control : designedControls(window)) {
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
