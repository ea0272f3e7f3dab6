#include "app/captionboxtext.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace CaptionBoxText {

namespace {

// How far around the cursor the first look for a boundary reaches; a
// cluster longer than that (a letter under a pile of accents) widens it.
constexpr qsizetype firstReach = 64;
// How far a stretch to lay out is widened to keep a cluster whole; a
// longer one is cut, away from what shows.
constexpr qsizetype widestCluster = 1024;

char32_t codePointAt(QStringView text, qsizetype index)
{
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[index + 1]);
    return first.unicode();
}

char32_t codePointBefore(QStringView text, qsizetype index)
{
    const QChar last = text[index - 1];
    if (last.isLowSurrogate() && index >= 2 && text[index - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[index - 2], last);
    return last.unicode();
}

bool isRegionalIndicator(char32_t codePoint)
{
    return codePoint >= 0x1F1E6 && codePoint <= 0x1F1FF;
}

// Whether the character at index (inside the text) belongs to the cluster
// of the one before it: the second half of a surrogate pair, a mark, a
// joiner or what a joiner joins, a skin tone, an emoji tag, a flag's second
// letter (of a run of flag letters, any: their pairing counts from the
// run's start), a Hangul vowel or final consonant.
bool continuesCluster(QStringView text, qsizetype index)
{
    if (text[index].isLowSurrogate() && text[index - 1].isHighSurrogate())
        return true;
    const char32_t codePoint = codePointAt(text, index);
    const char32_t before = codePointBefore(text, index);
    if (before == 0x200D)
        return true;
    if (isRegionalIndicator(codePoint) && isRegionalIndicator(before))
        return true;
    switch (QChar::category(codePoint)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        break;
    }
    return codePoint == 0x200C || codePoint == 0x200D ||
           (codePoint >= 0x1F3FB && codePoint <= 0x1F3FF) ||
           (codePoint >= 0xE0020 && codePoint <= 0xE007F) ||
           (codePoint >= 0x1160 && codePoint <= 0x11FF) ||
           (codePoint >= 0xD7B0 && codePoint <= 0xD7FF);
}

// A position at or before `position` where a cluster surely starts, at
// most `limit` characters back; past that, at least not inside a surrogate
// pair.
qsizetype clusterStartAtOrBefore(QStringView text, qsizetype position, qsizetype limit)
{
    const qsizetype furthest = std::max<qsizetype>(0, position - limit);
    while (position > furthest && position < text.size() && continuesCluster(text, position))
        --position;
    if (position > 0 && position < text.size() && text[position].isLowSurrogate() &&
        text[position - 1].isHighSurrogate())
        --position;
    return position;
}

bool isWordSeparator(QChar character)
{
    switch (character.unicode()) {
    case '.':
    case ',':
    case '?':
    case '!':
    case '@':
    case '#':
    case '$':
    case ':':
    case ';':
    case '-':
    case '<':
    case '>':
    case '[':
    case ']':
    case '(':
    case ')':
    case '{':
    case '}':
    case '=':
    case '/':
    case '+':
    case '%':
    case '&':
    case '^':
    case '*':
    case '\'':
    case '"':
    case '`':
    case '~':
    case '|':
    case '\\':
        return true;
    default:
        return false;
    }
}

bool isShownAsSpace(QChar character)
{
    return shownCharacter(character).isSpace();
}

// The grapheme boundary after (forward) or before `position` within the
// stretch from start to end, as the box shows it.
qsizetype boundaryWithin(QStringView text, Span stretch, qsizetype position, bool forward)
{
    const QString shown = shownText(text.sliced(stretch.start, stretch.size()));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, shown);
    finder.setPosition(position - stretch.start);
    const qsizetype found = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    if (found < 0)
        return forward ? stretch.end : stretch.start;
    return stretch.start + found;
}

} // namespace

QChar shownCharacter(QChar character)
{
    const char16_t code = character.unicode();
    if ((code < 0x20 && code != 0x09) || code == QChar::LineSeparator ||
        code == QChar::ParagraphSeparator || code == QChar::ObjectReplacementCharacter)
        return QChar(u' ');
    return character;
}

QString shownText(QStringView text)
{
    QString shown = text.toString();
    for (QChar &character : shown)
        character = shownCharacter(character);
    return shown;
}

qsizetype nextCharacter(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return text.size();
    const qsizetype start =
        clusterStartAtOrBefore(text, std::max<qsizetype>(0, position - 16), text.size());
    // The boundary found must come before the stretch's end, or the
    // cluster may go on past it.
    for (qsizetype reach = firstReach;; reach *= 4) {
        const qsizetype end = std::min(text.size(), position + reach);
        const qsizetype found = boundaryWithin(text, {start, end}, position, true);
        if (found < end || end == text.size())
            return found;
    }
}

qsizetype previousCharacter(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    position = std::min(position, text.size());
    // A cluster surely starts at the stretch's start, however far back.
    const qsizetype start =
        clusterStartAtOrBefore(text, std::max<qsizetype>(0, position - firstReach), text.size());
    return boundaryWithin(text, {start, std::min(text.size(), position + 1)}, position, false);
}

qsizetype previousCodePoint(QStringView text, qsizetype position)
{
    if (position <= 0)
        return 0;
    --position;
    if (position > 0 && text[position].isLowSurrogate() && text[position - 1].isHighSurrogate())
        --position;
    return position;
}

qsizetype nextWord(QStringView text, qsizetype position)
{
    const qsizetype length = text.size();
    if (position < 0 || position >= length)
        return position;
    if (isWordSeparator(text[position])) {
        ++position;
        while (position < length && isWordSeparator(text[position]))
            ++position;
    } else {
        while (position < length && !isShownAsSpace(text[position]) &&
               !isWordSeparator(text[position]))
            ++position;
    }
    while (position < length && isShownAsSpace(text[position]))
        ++position;
    return position;
}

qsizetype previousWord(QStringView text, qsizetype position)
{
    if (position <= 0 || position > text.size())
        return position;
    while (position > 0 && isShownAsSpace(text[position - 1]))
        --position;
    if (position > 0 && isWordSeparator(text[position - 1])) {
        --position;
        while (position > 0 && isWordSeparator(text[position - 1]))
            --position;
    } else {
        while (position > 0 && !isShownAsSpace(text[position - 1]) &&
               !isWordSeparator(text[position - 1]))
            --position;
    }
    return position;
}

Span wordAt(QStringView text, qsizetype position)
{
    const qsizetype after = std::min(position + 1, text.size());
    const qsizetype start = previousWord(text, after);
    qsizetype end = nextWord(text, start);
    while (end > position && end > start && text[end - 1].isSpace())
        --end;
    return {start, end};
}

Span spanAround(QStringView text, qsizetype position, qsizetype before, qsizetype after)
{
    position = std::clamp<qsizetype>(position, 0, text.size());
    const qsizetype start =
        clusterStartAtOrBefore(text, std::max<qsizetype>(0, position - before), widestCluster);
    qsizetype end = std::min(text.size(), position + after);
    const qsizetype furthest = std::min(text.size(), end + widestCluster);
    while (end < furthest && continuesCluster(text, end))
        ++end;
    if (end < text.size() && text[end].isLowSurrogate() && text[end - 1].isHighSurrogate())
        ++end;
    return {start, end};
}

int scrollFor(const LineScroll &line, int previousScroll)
{
    // One pixel more for the cursor after the last character.
    const int widthUsed = line.naturalWidth + 1;
    if (line.reachesStart && line.reachesEnd && widthUsed <= line.lineWidth)
        return 0;
    if (line.cursorX - previousScroll >= line.lineWidth)
        return line.cursorX - line.lineWidth + 1;
    if (line.cursorX - previousScroll < 0 && (!line.reachesEnd || previousScroll < widthUsed))
        return line.cursorX;
    if (line.reachesEnd && widthUsed - previousScroll < line.lineWidth)
        return widthUsed - line.lineWidth + 1;
    return line.reachesStart ? std::max(0, previousScroll) : previousScroll;
}

} // namespace CaptionBoxText
