#include "app/canvas.h"
#include "app/commondialog.h"
#include "app/mainwindow.h"
#include "caption/canvassurface.h"
#include "tests/support/scripteddialogprovider.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

const QColor pictureGrey(128, 128, 128);

QString describe(const CaptionStyle &s)
{
    return QStringLiteral("%1 %2pt b%3 i%4 u%5 s%6 fore %7 back %8")
        .arg(s.fontName)
        .arg(double(s.fontSize))
        .arg(s.bold)
        .arg(s.italic)
        .arg(s.underline)
        .arg(s.strikethru)
        .arg(s.foreColor.name(), s.backColor.name());
}

int pixelsOf(const QImage &image, const QColor &color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == color;
    return count;
}

// Rows holding any pixel of the box colour: the box's height, as the text on
// it never covers a whole row.
int boxHeight(const QImage &image, const QColor &boxColor)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == boxColor) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

} // namespace

// The three style buttons, driven through the window with scripted dialogs.
class TestStyleCommands : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MainWindow> m_window;
    ScriptedDialogProvider *m_dialogs = nullptr;

    CanvasSurface &surface() { return m_window->canvas()->surface(); }
    QScrollBar *slider() { return m_window->findChild<QScrollBar *>(QStringLiteral("HScroll1")); }

    void click(const QString &name)
    {
        auto *button = m_window->findChild<QPushButton *>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // What the canvas must show: its picture with the caption drawn afresh in
    // the current style at the caption position.
    QImage freshRedraw()
    {
        CanvasSurface reference;
        reference.setPicture(surface().picture());
        reference.style() = surface().style();
        const QString text = m_window->findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
        redrawCaption(reference, text, m_window->captionPosition());
        return reference.image();
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<MainWindow>();
        auto dialogs = std::make_unique<ScriptedDialogProvider>();
        m_dialogs = dialogs.get();
        m_window->commonDialog1()->setProvider(std::move(dialogs));
        QImage picture(200, 200, QImage::Format_RGB32);
        picture.fill(pictureGrey);
        m_window->canvas()->setPicture(picture);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        // Away from the corner, so a redraw at the wrong place shows.
        QTest::mouseClick(m_window->canvas(), Qt::LeftButton, {}, QPoint(20, 30));
        QCOMPARE(m_window->captionPosition().fontX, 300);
        QCOMPARE(m_window->captionPosition().fontY, 450);
    }
    void cleanup() { m_window.reset(); }

    void fontCommandAppliesTheChosenFont_data()
    {
        QTest::addColumn<FontChoice>("chosen");
        QTest::newRow("72 bold, above the slider")
            << FontChoice{QStringLiteral("WenQuanYi Micro Hei"), 72.0f, true};
        QTest::newRow("6 italic underline, below the slider")
            << FontChoice{QStringLiteral("Noto Sans CJK SC"), 6.0f, false, true, true};
        QTest::newRow("33.5 strikethrough")
            << FontChoice{QStringLiteral("微软雅黑"), 33.5f, false, false, false, true};
    }
    void fontCommandAppliesTheChosenFont()
    {
        QFETCH(FontChoice, chosen);
        const int startBox = boxHeight(surface().image(), surface().style().backColor);
        m_dialogs->fontAnswers = {chosen};

        click(QStringLiteral("Command4"));

        QCOMPARE(m_dialogs->fontRequests.size(), 1);
        QCOMPARE(m_dialogs->fontRequests[0], (FontChoice{QStringLiteral("微软雅黑"), 20.0f}));
        const CaptionStyle &style = surface().style();
        QCOMPARE(style.fontName, chosen.name);
        QCOMPARE(style.fontSize, chosen.size);
        QCOMPARE(style.bold, chosen.bold);
        QCOMPARE(style.italic, chosen.italic);
        QCOMPARE(style.underline, chosen.underline);
        QCOMPARE(style.strikethru, chosen.strikethru);
        QCOMPARE(slider()->value(), 20);
        QVERIFY(surface().image() == freshRedraw());
        const int box = boxHeight(surface().image(), style.backColor);
        QVERIFY2(chosen.size > 20.0f ? box > startBox : box < startBox,
                 qPrintable(QStringLiteral("box %1 rows, at 20 pt %2").arg(box).arg(startBox)));
    }

    void sliderWinsAtItsNextChange()
    {
        m_dialogs->fontAnswers = {FontChoice{QStringLiteral("Noto Sans CJK SC"), 72.0f, true}};
        click(QStringLiteral("Command4"));
        QCOMPARE(slider()->value(), 20);

        slider()->setValue(25);

        QCOMPARE(surface().style().fontSize, 25.0f);
        QCOMPARE(surface().style().fontName, QStringLiteral("Noto Sans CJK SC"));
        QVERIFY(surface().style().bold);
        QVERIFY(surface().image() == freshRedraw());
    }

    void fontDialogOpensWithWhatItLastReported()
    {
        const FontChoice chosen{QStringLiteral("WenQuanYi Micro Hei"), 30.0f, true};
        m_dialogs->fontAnswers = {chosen, std::nullopt};
        click(QStringLiteral("Command4"));
        slider()->setValue(15);
        QCOMPARE(surface().style().fontSize, 15.0f);

        click(QStringLiteral("Command4"));

        QCOMPARE(m_dialogs->fontRequests.size(), 2);
        QCOMPARE(m_dialogs->fontRequests[1], chosen);
    }

    void colorCommandsApplyTheChosenColour_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("textColour");
        QTest::newRow("font colour") << "Command3" << true;
        QTest::newRow("shadow colour") << "Command5" << false;
    }
    void colorCommandsApplyTheChosenColour()
    {
        QFETCH(QString, button);
        QFETCH(bool, textColour);
        const QColor chosen(200, 20, 40);
        const CaptionStyle before = surface().style();
        const int startBox = boxHeight(surface().image(), before.backColor);
        QCOMPARE(pixelsOf(surface().image(), chosen), 0);
        m_dialogs->colorAnswers = {chosen};

        click(button);

        const CaptionStyle &style = surface().style();
        QCOMPARE(style.foreColor, textColour ? chosen : before.foreColor);
        QCOMPARE(style.backColor, textColour ? before.backColor : chosen);
        QVERIFY(surface().image() == freshRedraw());
        if (textColour) {
            QVERIFY(pixelsOf(surface().image(), chosen) > 0);
            QCOMPARE(pixelsOf(surface().image(), before.foreColor), 0);
        } else {
            QCOMPARE(boxHeight(surface().image(), chosen), startBox);
            QCOMPARE(pixelsOf(surface().image(), before.backColor), 0);
        }
        QCOMPARE(surface().image().pixelColor(5, 5), pictureGrey);
    }

    void colourCarriesOverBetweenBothColourCommands()
    {
        m_dialogs->colorAnswers = {QColor(Qt::red), QColor(Qt::green), std::nullopt,
                                   QColor(Qt::yellow)};
        click(QStringLiteral("Command3"));
        click(QStringLiteral("Command5"));
        click(QStringLiteral("Command3"));
        click(QStringLiteral("Command5"));

        QCOMPARE(m_dialogs->colorRequests,
                 (QVector<QColor>{Qt::white, Qt::red, Qt::green, Qt::green}));
        QCOMPARE(surface().style().foreColor, QColor(Qt::red));
        QCOMPARE(surface().style().backColor, QColor(Qt::yellow));
    }

    void cancelChangesAndRedrawsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("afterFontColour");
        for (bool after : {false, true}) {
            const char *when = after ? "after font colour" : "first";
            QTest::addRow("font, %s", when) << "Command4" << after;
            QTest::addRow("font colour, %s", when) << "Command3" << after;
            QTest::addRow("shadow colour, %s", when) << "Command5" << after;
        }
    }
    void cancelChangesAndRedrawsNothing()
    {
        QFETCH(QString, button);
        QFETCH(bool, afterFontColour);
        // The dialog's remembered values differ from the canvas's, so
        // applying them on a cancel would show.
        slider()->setValue(30);
        if (afterFontColour) {
            m_dialogs->colorAnswers = {QColor(Qt::red)};
            click(QStringLiteral("Command3"));
            QCOMPARE(surface().style().foreColor, QColor(Qt::red));
        }
        surface().imageForPixelWork().setPixel(199, 199, qRgb(255, 0, 255));
        surface().refresh();
        const QImage before = surface().image().copy();
        const QString styleBefore = describe(surface().style());
        const qsizetype asked = m_dialogs->fontRequests.size() + m_dialogs->colorRequests.size();

        click(button);

        QCOMPARE(m_dialogs->fontRequests.size() + m_dialogs->colorRequests.size(), asked + 1);
        QCOMPARE(describe(surface().style()), styleBefore);
        QVERIFY(surface().image() == before);
        QCOMPARE(slider()->value(), 30);
    }
};

QTEST_MAIN(TestStyleCommands)
#include "tst_stylecommands.moc"
