#pragma once

#include <QString>
#include <QStringView>

// The caption box's text logic, which needs no window: how the box shows a
// character, where the cursor steps, which word a double click takes and
// which stretch of the text is laid out. Each looks at the few hundred
// characters around the cursor, never the whole text, so a caption of a
// megabyte costs what a short one does. The steps are those of Qt's own
// line edit, which the box stands in for.
namespace CaptionBoxText {

// Characters from start up to end.
struct Span
{
    qsizetype start = 0;
    qsizetype end = 0;

    qsizetype size() const { return end - start; }
    bool contains(qsizetype position) const { return position >= start && position <= end; }
    bool operator==(const Span &other) const { return start == other.start && end == other.end; }
};

// Control characters (a tab aside), line and paragraph separators and the
// object replacement character show as spaces, as in Qt's line edit: a
// text of several lines pasted keeps its line breaks, which the box shows
// as spaces and the canvas as lines.
QChar shownCharacter(QChar character);
QString shownText(QStringView text);

// The next and previous boundaries of what a reader sees as one character
// (a grapheme cluster: an emoji with its skin tone, a letter with its
// accents, a flag); the text's ends stay where they are.
qsizetype nextCharacter(QStringView text, qsizetype position);
qsizetype previousCharacter(QStringView text, qsizetype position);

// The start of the code point before position: Backspace takes one, so an
// accent typed last goes before its letter.
qsizetype previousCodePoint(QStringView text, qsizetype position);

// Ctrl+Right: over a run of punctuation, or of anything else but spaces,
// then over the spaces after it. Ctrl+Left: back over spaces, then over such
// a run.
qsizetype nextWord(QStringView text, qsizetype position);
qsizetype previousWord(QStringView text, qsizetype position);

// The word a double click at position selects, without the spaces after it.
Span wordAt(QStringView text, qsizetype position);

// About `before` characters before position and `after` after it, or up to
// the text's ends, widened so that no cluster is cut. Position is kept in.
Span spanAround(QStringView text, qsizetype position, qsizetype before, qsizetype after);

// The left edge of the shown text in pixels of a line laid out from its
// start, as Qt's line edit scrolls: a text that fits stands at the left;
// otherwise the scroll stays where it was unless that would hide the
// cursor, and no space is left after the text's end. `naturalWidth` is
// the width of the line laid out, and `reachesEnd` whether it runs to the
// text's end; `reachesStart` whether it starts at the text's start.
struct LineScroll
{
    int cursorX = 0;
    int naturalWidth = 0;
    int lineWidth = 0;
    bool reachesStart = true;
    bool reachesEnd = true;
};
int scrollFor(const LineScroll &line, int previousScroll);

} // namespace CaptionBoxText
