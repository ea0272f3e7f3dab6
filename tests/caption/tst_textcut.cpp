#include "caption/textcut.h"

#include <QFontMetricsF>
#include <QTest>

namespace {

QFontMetricsF sansMetrics()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    return QFontMetricsF(font);
}

} // namespace

class TestTextCut : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The text kept is a start of the text that reaches the pixels asked
    // for, not much further, and ends at a whole code point.
    void cutsSoonAfterTheReach_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("pixels");
        QTest::addColumn<qreal>("farthest"); // what the text kept may reach at most

        QTest::newRow("Latin") << QStringLiteral("Velkin ").repeated(1000) << 300.0 << 600.0;
        QTest::newRow("Chinese") << QStringLiteral("欢迎光临").repeated(1000) << 300.0 << 600.0;
        QTest::newRow("narrow and wide")
            << QStringLiteral("iiiiiiWWWW").repeated(1000) << 500.0 << 1000.0;
        // Every other UTF-16 unit is the second half of a pair.
        QTest::newRow("pairs beyond the basic plane")
            << QStringLiteral("\U00020000").repeated(2000) << 300.0 << 600.0;
        QTest::newRow("reach past the first few hundred characters")
            << QStringLiteral("Velkin ").repeated(10000) << 20000.0 << 40000.0;
        // Only a letter settles the line's direction and the digits' script.
        QTest::newRow("digits until the first letter")
            << QStringLiteral("1 2 ").repeated(200) + QStringLiteral("Velkin ").repeated(1000)
            << 100.0 << 10000.0;
    }

    void cutsSoonAfterTheReach()
    {
        QFETCH(QString, text);
        QFETCH(qreal, pixels);
        QFETCH(qreal, farthest);
        const QFontMetricsF metrics = sansMetrics();

        const QString kept = cutTextBeyond(text, metrics, pixels);

        QVERIFY(kept.size() < text.size());
        QVERIFY(text.startsWith(kept));
        QVERIFY(!kept.back().isHighSurrogate());
        const qreal reach = metrics.horizontalAdvance(kept);
        QVERIFY2(reach >= pixels && reach <= farthest, qPrintable(QString::number(reach)));
    }

    // Text that a cut could lay out differently within what is kept comes
    // back whole, and so does text too short to reach.
    void keepsTheWholeText_data()
    {
        QTest::addColumn<QString>("text");

        const QString latin = QStringLiteral("Velkin ").repeated(200);
        QTest::newRow("too short to reach") << QStringLiteral("Velkin ").repeated(5);
        QTest::newRow("Hebrew") << QStringLiteral("Velkin שלום ").repeated(200);
        QTest::newRow("Arabic") << QStringLiteral("Velkin مرحبا ").repeated(200);
        QTest::newRow("Arabic digits") << QStringLiteral("Velkin ١٢٣ ").repeated(200);
        QTest::newRow("digits and spaces, then Hebrew")
            << QStringLiteral("1 2 ").repeated(200) + QStringLiteral("שלום ").repeated(200);
        QTest::newRow("nothing but digits") << QStringLiteral("1 2 ").repeated(1000);
        // Symbols and emoji have neither a direction nor a script of their own.
        QTest::newRow("nothing but emoji") << QStringLiteral("\U0001F600 ").repeated(1000);
        for (const char16_t opener :
             {u'\u202a', u'\u202b', u'\u202d', u'\u202e', u'\u2066', u'\u2067', u'\u2068'}) {
            QTest::addRow("opens U+%04X", unsigned(opener))
                << QStringLiteral("Velkin ") + QChar(opener) + latin;
        }
    }

    void keepsTheWholeText()
    {
        QFETCH(QString, text);

        QCOMPARE(cutTextBeyond(text, sansMetrics(), 300.0), text);
    }
};

QTEST_MAIN(TestTextCut)
#include "tst_textcut.moc"
