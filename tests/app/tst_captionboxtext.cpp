#include "app/captionboxtext.h"

#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <limits>
#include <vector>

using namespace CaptionBoxText;

Q_DECLARE_METATYPE(CaptionBoxText::Span)
Q_DECLARE_METATYPE(CaptionBoxText::LineScroll)

namespace {

// One of each kind of cluster the box must keep whole: an emoji with a skin
// tone, a family joined by joiners, two flags, a letter with two accents, a
// Hangul syllable of jamo, Chinese of the basic plane and beyond it, a tab,
// a line break.
const QString clusters = QStringLiteral(
    u"a👍🏽b👨‍👩‍👧c🇨🇳🇺🇸de\u0301\u0323f\u1100\u1161\u11A8欢"
    u"迎𠀀g\th\r\ni ");

// A text of about a megabyte in UTF-8 with every kind of cluster in it.
QString megabyteText()
{
    const QString phrase = QStringLiteral("欢迎光临 Velkin, ") + clusters;
    return phrase.repeated((1 << 20) / phrase.toUtf8().size() + 1);
}

// Every grapheme boundary of the whole text as the box shows it, as Qt
// finds them looking at all of it.
std::vector<qsizetype> allBoundaries(const QString &text)
{
    const QString shown = shownText(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    std::vector<qsizetype> boundaries{0};
    for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary())
        boundaries.push_back(at);
    return boundaries;
}

// Qt's line edit steps over words with a text layout of the whole text.
qsizetype layoutWordStep(const QString &text, qsizetype position, bool forward)
{
    QTextLayout layout(shownText(text));
    return forward ? layout.nextCursorPosition(int(position), QTextLayout::SkipWords)
                   : layout.previousCursorPosition(int(position), QTextLayout::SkipWords);
}

} // namespace

class TestCaptionBoxText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownTextTurnsControlsToSpaces()
    {
        QCOMPARE(shownText(QStringLiteral(u"a\nb\r\nc\u2028d\u2029e\uFFFCf\tg\x01h")),
                 QStringLiteral(u"a b  c d e f\tg h"));
    }

    // Looking only near the cursor, the steps land where a look at the
    // whole text puts the boundaries, over a text with every kind of
    // cluster, each at every offset from where a look starts.
    void characterStepsMatchTheWholeText()
    {
        const QString text = clusters.repeated(97);
        const std::vector<qsizetype> boundaries = allBoundaries(text);
        QVERIFY(boundaries.size() > 2000);
        for (size_t index = 0; index + 1 < boundaries.size(); ++index) {
            QCOMPARE(nextCharacter(text, boundaries[index]), boundaries[index + 1]);
            QCOMPARE(previousCharacter(text, boundaries[index + 1]), boundaries[index]);
        }
        QCOMPARE(nextCharacter(text, text.size()), text.size());
        QCOMPARE(previousCharacter(text, 0), qsizetype(0));
    }

    // Clusters far longer than the first look: a letter under thousands of
    // accents, a run of flags whose pairing counts from its start.
    void longClustersStayWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("next");
        QTest::addColumn<qsizetype>("previous");
        const QString accents = QStringLiteral("xa") + QString(3000, QChar(0x0301)) + "y";
        QTest::newRow("letter under accents")
            << accents << qsizetype(1) << qsizetype(3002) << qsizetype(0);
        QTest::newRow("back over the accents")
            << accents << qsizetype(3002) << qsizetype(3003) << qsizetype(1);
        // 301 flags of two letters each; a step at the 200th flag.
        const QString flags = QStringLiteral("x") + QStringLiteral(u"🇨🇳").repeated(301);
        QTest::newRow("in a run of flags")
            << flags << qsizetype(1 + 200 * 4) << qsizetype(1 + 201 * 4) << qsizetype(1 + 199 * 4);
        QTest::newRow("between a flag's letters, in a run")
            << flags << qsizetype(1 + 200 * 4 + 2) << qsizetype(1 + 201 * 4)
            << qsizetype(1 + 200 * 4);
        QTest::newRow("a flag's second letter, left alone")
            << QStringLiteral(u"x🇨🇳🇺") << qsizetype(5) << qsizetype(7) << qsizetype(1);
    }

    void longClustersStayWhole()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, next);
        QFETCH(qsizetype, previous);
        QCOMPARE(nextCharacter(text, from), next);
        QCOMPARE(previousCharacter(text, from), previous);
    }

    // Backspace takes one code point: a pair of surrogates whole, an accent
    // before its letter.
    void backspaceTakesOneCodePoint_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("from");
        QTest::addColumn<qsizetype>("to");
        QTest::newRow("letter") << QStringLiteral("ab") << qsizetype(2) << qsizetype(1);
        QTest::newRow("accent") << QStringLiteral(u"e\u0301") << qsizetype(2) << qsizetype(1);
        QTest::newRow("skin tone") << QStringLiteral(u"👍🏽") << qsizetype(4) << qsizetype(2);
        QTest::newRow("beyond the basic plane")
            << QStringLiteral(u"欢𠀀") << qsizetype(3) << qsizetype(1);
        QTest::newRow("at the start") << QStringLiteral("ab") << qsizetype(0) << qsizetype(0);
    }

    void backspaceTakesOneCodePoint()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, from);
        QFETCH(qsizetype, to);
        QCOMPARE(previousCodePoint(text, from), to);
    }

    // Ctrl+arrows go where Qt's line edit goes, at every position.
    void wordStepsMatchQtsLineEdit_data()
    {
        QTest::addColumn<QString>("text");
        for (const char16_t *text :
             {u"Hello, world  foo", u"a.b-c//d", u"欢迎光临 Velkin 的头像", u"  lead and trail  ",
              u"tab\there\nline\r\nbreak", u"emoji 👍🏽 ok 🇨🇳!",
              u"(x+y)=z; \"quoted\" it's", u"e\u0301t\u00E9 na\u00EFve"})
            QTest::newRow(QString::fromUtf16(text).toUtf8().constData())
                << QString::fromUtf16(text);
    }

    void wordStepsMatchQtsLineEdit()
    {
        QFETCH(QString, text);
        for (qsizetype position = 0; position <= text.size(); ++position) {
            QCOMPARE(nextWord(text, position), layoutWordStep(text, position, true));
            QCOMPARE(previousWord(text, position), layoutWordStep(text, position, false));
        }
    }

    void doubleClickTakesAWord_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("at");
        QTest::addColumn<Span>("word");
        const QString text = QStringLiteral("Hello, world  欢迎光临");
        QTest::newRow("inside a word") << text << qsizetype(2) << Span{0, 5};
        QTest::newRow("at its first letter") << text << qsizetype(0) << Span{0, 5};
        QTest::newRow("before the comma: the comma") << text << qsizetype(5) << Span{5, 6};
        QTest::newRow("after the comma: the comma") << text << qsizetype(6) << Span{5, 6};
        QTest::newRow("the second word, without its spaces") << text << qsizetype(9) << Span{7, 12};
        QTest::newRow("Chinese runs to the end") << text << qsizetype(15) << Span{14, 18};
        QTest::newRow("at the end") << text << qsizetype(18) << Span{14, 18};
        QTest::newRow("empty") << QString() << qsizetype(0) << Span{0, 0};
    }

    void doubleClickTakesAWord()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, at);
        QFETCH(Span, word);
        const Span found = wordAt(text, at);
        QCOMPARE(found.start, word.start);
        QCOMPARE(found.end, word.end);
    }

    // The stretch laid out keeps what was asked and every cluster whole.
    void stretchesKeepClustersWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("position");
        QTest::addColumn<qsizetype>("reach");
        QTest::addColumn<Span>("span");
        const QString emoji = QStringLiteral(u"ab👍🏽cd👨‍👩‍👧ef");
        QTest::newRow("whole when short")
            << emoji << qsizetype(3) << qsizetype(64) << Span{0, emoji.size()};
        // Three back from the c is inside the thumb's skin tone; three after
        // it, inside the family.
        QTest::newRow("widened to the clusters")
            << emoji << qsizetype(6) << qsizetype(3) << Span{2, 16};
        QTest::newRow("plain letters")
            << QStringLiteral("abcdefghij") << qsizetype(5) << qsizetype(2) << Span{3, 7};
        QTest::newRow("clamped position")
            << QStringLiteral("abc") << qsizetype(9) << qsizetype(1) << Span{2, 3};
    }

    void stretchesKeepClustersWhole()
    {
        QFETCH(QString, text);
        QFETCH(qsizetype, position);
        QFETCH(qsizetype, reach);
        QFETCH(Span, span);
        const Span found = spanAround(text, position, reach, reach);
        QCOMPARE(found.start, span.start);
        QCOMPARE(found.end, span.end);
    }

    // In a caption of a megabyte everything looks only near the cursor:
    // the stretch stays small and its ends are boundaries of the whole text.
    void aMegabyteIsSteppedAndCutNearTheCursor()
    {
        const QString text = megabyteText();
        QVERIFY(text.toUtf8().size() >= (1 << 20));
        const std::vector<qsizetype> boundaries = allBoundaries(text);
        const auto isBoundary = [&boundaries](qsizetype at) {
            return std::binary_search(boundaries.begin(), boundaries.end(), at);
        };
        for (qsizetype position :
             {qsizetype(0), text.size() / 3, text.size() / 2 + 7, text.size() - 5, text.size()}) {
            const Span span = spanAround(text, position, 256, 256);
            QVERIFY(span.contains(position));
            QVERIFY2(span.size() <= 512 + 16, qPrintable(QString::number(span.size())));
            QVERIFY(isBoundary(span.start));
            QVERIFY(isBoundary(span.end));
            const auto after = std::upper_bound(boundaries.begin(), boundaries.end(), position);
            QCOMPARE(nextCharacter(text, position),
                     after == boundaries.end() ? text.size() : *after);
        }
        QCOMPARE(nextWord(text, text.size() / 2), layoutWordStep(text, text.size() / 2, true));
    }

    // Scrolled as Qt's line edit scrolls: the scroll stays unless the
    // cursor would leave the line or room would be left after the text.
    void scrollFollowsTheCursor_data()
    {
        QTest::addColumn<LineScroll>("line");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("scroll");
        const auto line = [](int cursorX, int naturalWidth, bool start, bool end) {
            return LineScroll{cursorX, naturalWidth, 100, start, end};
        };
        QTest::newRow("fits: at the left") << line(50, 80, true, true) << 30 << 0;
        QTest::newRow("cursor past the right edge") << line(250, 400, true, true) << 0 << 151;
        QTest::newRow("cursor before the left edge") << line(120, 400, true, true) << 200 << 120;
        QTest::newRow("cursor in view: the scroll stays")
            << line(250, 400, true, true) << 200 << 200;
        QTest::newRow("no room after the end") << line(390, 400, true, true) << 350 << 302;
        QTest::newRow("far right of a stretch")
            << line(250, 400, false, false) << std::numeric_limits<int>::min() / 4 << 151;
        QTest::newRow("far left of a stretch: the cursor at the left")
            << line(250, 400, false, false) << std::numeric_limits<int>::max() / 4 << 250;
        QTest::newRow("far left, the stretch at the text's end")
            << line(390, 400, false, true) << std::numeric_limits<int>::max() / 4 << 302;
    }

    void scrollFollowsTheCursor()
    {
        QFETCH(LineScroll, line);
        QFETCH(int, previous);
        QFETCH(int, scroll);
        QCOMPARE(scrollFor(line, previous), scroll);
        // Asked again, the scroll stays.
        QCOMPARE(scrollFor(line, scroll), scroll);
    }
};

QTEST_MAIN(TestCaptionBoxText)
#include "tst_captionboxtext.moc"
