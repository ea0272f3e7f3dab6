#include "caption/textcut.h"

#include <QFontMetricsF>
#include <QStringView>

#include <algorithm>

namespace {

// The first length measured: a caption's worth. Each later one is what the
// glyphs measured so far suggest, with a little to spare, so the text kept
// ends soon after the point asked for and is found in a try or two.
constexpr qsizetype firstLength = 16;

qsizetype nextLength(qsizetype length, qreal advance, qreal pixels)
{
    const qsizetype atLeast = length + length / 2;
    if (advance <= 0)
        return atLeast;
    const qreal estimate = pixels / (advance / qreal(length)) * 1.1 + 4;
    return std::max(atLeast, qsizetype(std::min(estimate, qreal(length) * 1024)));
}

// The code point at `index`, which moves past a surrogate pair's second half.
char32_t codePointAt(QStringView text, qsizetype &index)
{
    const QChar first = text[index];
    if (first.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[++index]);
    return first.unicode();
}

// The classes that can raise a character above the paragraph's
// left-to-right level, where the bidirectional algorithm may reorder it
// with what comes after it.
bool mayLeaveLeftToRight(QChar::Direction direction)
{
    switch (direction) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirLRE:
    case QChar::DirLRO:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirLRI:
    case QChar::DirRLI:
    case QChar::DirFSI:
        return true;
    default:
        return false;
    }
}

// What cutting the text after `kept` does to the layout of `kept`.
enum class CutEffect { None, Unsettled, MayMove };

// With none of those classes every character kept stays at level 0, in
// order and left of all that follows, whatever follows: neutrals and digits
// between left-to-right text and anything resolve left to right. A letter
// of a script of its own, written left to right, gives the outline's line
// (whose direction Qt takes from its first strong letter) its direction,
// and leading spaces and digits their script; until one comes, the cut
// leaves both to what was cut off.
CutEffect effectOfCutAfter(QStringView kept)
{
    bool settled = false;
    for (qsizetype index = 0; index < kept.size(); ++index) {
        const char32_t codePoint = codePointAt(kept, index);
        const QChar::Direction direction = QChar::direction(codePoint);
        if (mayLeaveLeftToRight(direction))
            return CutEffect::MayMove;
        settled = settled ||
                  (direction == QChar::DirL && QChar::script(codePoint) > QChar::Script_Common);
    }
    return settled ? CutEffect::None : CutEffect::Unsettled;
}

// Never between the two halves of a surrogate pair.
qsizetype lengthAtCodePoint(QStringView text, qsizetype length)
{
    if (length < text.size() && text[length].isLowSurrogate() && text[length - 1].isHighSurrogate())
        ++length;
    return length;
}

} // namespace

QString cutTextBeyond(const QString &text, const QFontMetricsF &metrics, qreal pixels)
{
    for (qsizetype length = firstLength; length < text.size();) {
        // Measured on a copy: the metrics would lay out the whole text to
        // measure any part of it.
        const QString kept = text.left(lengthAtCodePoint(text, length));
        const qreal advance = metrics.horizontalAdvance(kept);
        if (advance < pixels) {
            length = nextLength(kept.size(), advance, pixels);
            continue;
        }
        const CutEffect effect = effectOfCutAfter(kept);
        if (effect == CutEffect::MayMove)
            return text;
        if (effect == CutEffect::None)
            return kept;
        length = kept.size() * 2;
    }
    return text;
}
