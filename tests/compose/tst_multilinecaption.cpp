/*
 * Draws a three-line caption at each of the nine gravities and checks the result from the pixels
 * alone. The caption box is found as every pure-blue pixel. The box is split into three equal
 * bands, one per line. The white text in each band must sit against the side the gravity gives.
 * The box itself must sit on the picture edges the gravity names.
 */
#include "caption/fontfaces.h"
#include "tests/compose/composerun.h"

#include <QRect>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The pixel colour the test takes as the caption's box. Neither the dark green picture nor the
// white text has this exact value.
const QRgb boxBlue = qRgb(0, 0, 255);

// Where the caption's ink lies across one band of rows.
struct Ink
{
    // Sentinels for a band with no ink: right stays -1, and the test treats that as a missing
    // line.
    int left = INT_MAX;
    int right = -1;
};

Ink inkIn(const QImage &image, int top, int bottom)
{
    Ink ink;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) > 128) { // the white text, not the box or the picture
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

QRect boxOf(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == boxBlue)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

class TestMultilineCaption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        installFontSubstitutions();
        QVERIFY(m_folder.isValid());
        QImage picture(420, 300, QImage::Format_RGB32);
        picture.fill(qRgb(40, 90, 40));
        m_input = m_folder.filePath(QStringLiteral("in.png"));
        QVERIFY(picture.save(m_input));
    }

    // A long line over two short ones, so the short ones show their side.
    // side: where every line touches the box; the box stands on the gravity's edges.
    void linesLineUpAsTheGravitySays_data()
    {
        QTest::addColumn<QString>("gravity");
        QTest::addColumn<QString>("side"); // left, centre or right
        QTest::newRow("NorthWest") << "NorthWest"
                                   << "left";
        QTest::newRow("West") << "West"
                              << "left";
        QTest::newRow("SouthWest") << "SouthWest"
                                   << "left";
        QTest::newRow("North") << "North"
                               << "centre";
        QTest::newRow("Center") << "Center"
                                << "centre";
        QTest::newRow("South") << "South"
                               << "centre";
        QTest::newRow("NorthEast") << "NorthEast"
                                   << "right";
        QTest::newRow("East") << "East"
                              << "right";
        QTest::newRow("SouthEast") << "SouthEast"
                                   << "right";
    }

    void linesLineUpAsTheGravitySays()
    {
        QFETCH(QString, gravity);
        QFETCH(QString, side);
        const QString output = m_folder.filePath(gravity + ".png");
        // The first line is much wider than the other two, so it sets the box width. That leaves
        // room for the short lines to show their alignment.
        const QString text = QStringLiteral("第一行很长很长很长\n短\nHi");

        const ComposeRun run = runComposeCommand(
            {"--text", text, "--gravity", gravity, "--size", "24", "-o", output, m_input});

        QCOMPARE(run.status, 0);
        const QImage image(output);
        const QRect box = boxOf(image);
        // Three lines of equal height must fill the box exactly; otherwise the bands below would
        // not line up with the lines.
        QCOMPARE(box.height() % 3, 0);
        // The box around all lines stands where the gravity puts a box of its size.
        const QRect frame = image.rect();
        if (gravity.contains("West"))
            QCOMPARE(box.left(), 0);
        if (gravity.contains("East"))
            QCOMPARE(box.right(), frame.right());
        if (gravity.startsWith("North"))
            QCOMPARE(box.top(), 0);
        if (gravity.startsWith("South"))
            QCOMPARE(box.bottom(), frame.bottom());
        // Center has no named edges, so only the vertical centre is checked, within one pixel of
        // rounding.
        if (gravity == "Center")
            QVERIFY(qAbs(box.center().y() - frame.center().y()) <= 1);
        const int lineHeight = box.height() / 3;
        for (int line = 0; line < 3; ++line) {
            const Ink ink =
                inkIn(image, box.top() + line * lineHeight, box.top() + (line + 1) * lineHeight);
            const QString where = QStringLiteral("line %1: ink %2..%3 in box %4..%5")
                                      .arg(line)
                                      .arg(ink.left)
                                      .arg(ink.right)
                                      .arg(box.left())
                                      .arg(box.right());
            QVERIFY2(ink.right >= 0, qPrintable(where));
            // A line is near an edge when its ink lies within 4 pixels of the box edge, and
            // centred when its middle lies within 3 pixels of the box centre. For example, ink
            // from 10 to 50 in a box from 8 to 200 is near the left edge only.
            const bool nearLeft = ink.left - box.left() <= 4;
            const bool nearRight = box.right() - ink.right <= 4;
            const bool centred = qAbs((ink.left + ink.right) / 2 - box.center().x()) <= 3;
            // The long first line fills the box whatever the side.
            if (side == "left")
                QVERIFY2(nearLeft && (line == 0 || !nearRight), qPrintable(where));
            else if (side == "right")
                QVERIFY2(nearRight && (line == 0 || !nearLeft), qPrintable(where));
            else
                QVERIFY2(centred && (line == 0 || (!nearLeft && !nearRight)), qPrintable(where));
        }
    }

private:
    QTemporaryDir m_folder;
    QString m_input;
};

QTEST_MAIN(TestMultilineCaption)
#include "tst_multilinecaption.moc"
