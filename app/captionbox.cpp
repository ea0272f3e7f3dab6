/*
 * A single-line text box that edits captions as Qt's line edit does. It keeps the text, cursor,
 * selection and undo steps in `m_editing`. Every edit passes through `afterEdit`, which moves the
 * scroll anchor, marks the layout stale and emits `textChanged`. Every cursor move passes through
 * `afterMove`, which sets the cursor's visibility, repaints and tells input methods and screen
 * readers. Only a stretch of text around the cursor is laid out, and `layOut` relays it only when
 * the cursor nears that stretch's ends. An input method's preedit sits inside the layout at the
 * cursor, and `layoutPosition` and `textPosition` map between text and layout around it.
 */
#include "app/captionbox.h"

#include "app/accessibles.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLine>
#include <QTimer>

#include <algorithm>
#include <limits>

using namespace CaptionBoxText;

namespace {

// The room Qt's line edit leaves around its line of text.
constexpr int verticalMargin = 1;
constexpr int horizontalMargin = 2;
// The first stretch laid out on either side of the cursor; widened until it
// fills the box on both sides, and never wider than the widest.
constexpr qsizetype firstStretch = 128;
// A side grows 128, 512, 2048, then 8192; past that it is no longer below this value and stops
// growing.
constexpr qsizetype widestStretch = 4096;
// Past the box's width, so that what is cut at the stretch's ends (a
// kerning pair, a joined letter) stays out of sight.
constexpr int stretchSlack = 48;
// What an input method is told of the text around the cursor.
constexpr qsizetype surroundingReach = 1024;

// Decides whether a key that no editing shortcut claimed should insert its text.
bool isAcceptableTyping(const QKeyEvent &event)
{
    const QString text = event.text();
    // Keys without text, such as arrows or function keys, never type.
    if (text.isEmpty())
        return false;
    const QChar first = text.at(0);
    // Joiners and direction marks, which Ctrl+Shift may type on Windows.
    if (first.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers held = event.modifiers();
    // Only exactly Ctrl or Ctrl+Shift is refused, so combinations with Alt as well still type.
    if (held == Qt::ControlModifier || held == (Qt::ShiftModifier | Qt::ControlModifier))
        return false;
    // A lone high surrogate is refused; one followed by a low surrogate, such as an emoji, types.
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Appends the platform's shortcut after a tab, which QMenu shows as the shortcut column. A
// standard key with no binding on this platform leaves the label bare.
QString withKeys(const QString &text, QKeySequence::StandardKey key)
{
    const QKeySequence keys(key);
    return keys.isEmpty() ? text
                          : text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

} // namespace

CaptionBox::CaptionBox(const QString &text, QWidget *parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    m_editing.setText(text);
    // The one-line layout is redrawn often with the same text, so its shaping is cached.
    m_layout.setCacheEnabled(true);
#ifndef QT_NO_CURSOR
    setCursor(Qt::IBeamCursor);
#endif
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    setBackgroundRole(QPalette::Base);
    // Fast typing may then arrive as one key event carrying several characters, which processKey
    // inserts in one go.
    setAttribute(Qt::WA_KeyCompression);
    setMouseTracking(true);
    setAcceptDrops(true);
    setAttribute(Qt::WA_MacShowFocusRect);
}

CaptionBox::~CaptionBox() = default;

// ---- The text and the cursor, as the window and the tests see them ----

void CaptionBox::setText(const QString &text)
{
    // A pending preedit belongs to the old text and is dropped without being committed.
    if (isComposing()) {
        m_preedit.clear();
        m_preeditFormats.clear();
    }
    // Reset so the input method stops composing against text that changed under it.
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    const bool changed = m_editing.text() != text;
    m_editing.setText(text);
    forgetLayout();
    // The change itself is not the user's, yet `m_edited` is set just after, so leaving the box
    // still emits `editingFinished`.
    afterEdit(changed, false);
    m_edited = true;
    afterMove();
}

void CaptionBox::clear()
{
    if (hasFocus())
        QGuiApplication::inputMethod()->reset();
    m_editing.selectAll();
    const bool changed = m_editing.removeSelection();
    // Closes the undo step behind the clearing, so later typing does not merge into it.
    m_editing.separate();
    afterEdit(changed, false);
    afterMove();
}

void CaptionBox::setCursorPosition(int position)
{
    // Positions outside the text are ignored rather than clamped.
    if (position >= 0 && position <= m_editing.text().size())
        moveCursor(position, false);
}

void CaptionBox::home(bool select)
{
    moveCursor(0, select);
}

void CaptionBox::end(bool select)
{
    moveCursor(m_editing.text().size(), select);
}

int CaptionBox::selectionStart() const
{
    // -1 when nothing is selected.
    return hasSelectedText() ? int(m_editing.selectionStart()) : -1;
}

void CaptionBox::setSelection(int start, int length)
{
    // Committed first, so the positions given refer to text that already holds the preedit.
    commitPreedit();
    // Start must lie within the text. The end is start plus length, so a negative length selects
    // backwards from start, and 0 only moves the cursor.
    if (start < 0 || start > m_editing.text().size())
        return;
    if (length == 0)
        m_editing.moveCursor(start, false);
    else
        m_editing.select(start, qsizetype(start) + length);
    afterMove();
}

void CaptionBox::selectAll()
{
    commitPreedit();
    m_editing.selectAll();
    afterMove();
}

void CaptionBox::deselect()
{
    m_editing.deselect();
    afterMove();
}

void CaptionBox::undo()
{
    // `afterEdit` reads `m_editing`'s last change to move the scroll anchor and tell screen
    // readers what changed.
    afterEdit(m_editing.undo());
    afterMove();
}

void CaptionBox::redo()
{
    afterEdit(m_editing.redo());
    afterMove();
}

void CaptionBox::cut()
{
    // With nothing selected, the clipboard keeps what it had.
    if (!hasSelectedText())
        return;
    copy();
    removeSelectionAsStep();
}

void CaptionBox::copy() const
{
    copyTo(QClipboard::Clipboard);
}

void CaptionBox::paste()
{
    pasteFrom(QClipboard::Clipboard);
}

void CaptionBox::copyTo(int clipboardMode) const
{
    const QString selected = selectedText();
    // An empty selection leaves the clipboard untouched. The mode comes as an int, so callers pass
    // either Clipboard or Selection.
    if (!selected.isEmpty())
        QGuiApplication::clipboard()->setText(selected, QClipboard::Mode(clipboardMode));
}

// A paste is an undo step of its own, line breaks and all.
void CaptionBox::pasteFrom(int clipboardMode)
{
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Mode(clipboardMode));
    // With an empty clipboard but a selection, the insert still runs and so deletes the selection.
    if (pasted.isEmpty() && !hasSelectedText())
        return;
    m_editing.separate();
    const bool changed = m_editing.insert(pasted, CaptionBoxEditing::Kind::Other);
    m_editing.separate();
    afterEdit(changed);
    afterMove();
}

void CaptionBox::removeSelectionAsStep()
{
    // With nothing selected this changes nothing, yet it still repaints and reports the cursor.
    const bool changed = m_editing.removeSelection();
    m_editing.separate();
    afterEdit(changed);
    afterMove();
}

void CaptionBox::moveCursor(qsizetype position, bool select)
{
    // Every move commits a preedit first, since the preedit sits at the cursor and would otherwise
    // travel with it.
    commitPreedit();
    m_editing.moveCursor(position, select);
    afterMove();
}

void CaptionBox::afterEdit(bool changed, bool byUser)
{
    if (!changed)
        return;
    const CaptionBoxEditing::Change &change = m_editing.lastChange();
    // What shows before the edit stays where it is.
    const qsizetype removedEnd = change.position + change.removed.size();
    // Keeps the anchor on the same character. An anchor after the removed range shifts by the
    // change in length; one inside it lands at the edit. Example: an edit at 4 removes 2 and
    // inserts 5; anchor 10 becomes 13, anchor 5 becomes 4, and an anchor at 4 or before stays.
    if (m_scrollAnchor > change.position)
        m_scrollAnchor = m_scrollAnchor >= removedEnd
                             ? m_scrollAnchor + change.inserted.size() - change.removed.size()
                             : change.position;
    forgetLayout();
    // `setText` and `clear` pass false, so a change made from outside does not mark the box edited
    // here.
    if (byUser)
        m_edited = true;
    tellAccessibility(change.removed);
    Q_EMIT textChanged(m_editing.text());
}

void CaptionBox::afterMove()
{
    // While composing, the cursor's visibility is left as it is.
    if (!isComposing()) {
        QStyleOptionFrame option;
        initStyleOption(&option);
        // With a selection, the style decides whether the cursor still shows; without one, it
        // shows whenever the box has focus.
        setCursorVisible(
            hasSelectedText()
                ? bool(style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
                : hasFocus());
    }
    update();
    updateMicroFocus();
    tellAccessibilityOfCursor();
}

// ---- Laying out the stretch that shows ----

void CaptionBox::initStyleOption(QStyleOptionFrame *option) const
{
    // Fills the option as Qt's line edit does for its panel, so the style draws and sizes the box
    // like one.
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

void CaptionBox::forgetLayout()
{
    // Only marks the layout stale; the next `layOut` relays it, so many changes in a row cost one
    // layout.
    m_shown.laidOut = false;
}

qsizetype CaptionBox::layoutPosition(qsizetype position) const
{
    // A position past the cursor moves right by the preedit's length, because the preedit is in
    // the layout but not in the text. Example: stretch from 100, cursor 110, preedit of 3: text
    // 112 is layout 15.
    qsizetype inLayout = position - m_shown.span.start;
    if (isComposing() && position > m_editing.cursor())
        inLayout += m_preedit.size();
    return inLayout;
}

qsizetype CaptionBox::textPosition(int layoutPosition) const
{
    const qsizetype cursorInLayout = m_editing.cursor() - m_shown.span.start;
    qsizetype inText = layoutPosition;
    // Layout positions inside the preedit fold back to the cursor; later ones lose the preedit's
    // length. Example: stretch from 100, cursor 110, preedit of 3: layout 12 gives 110, and layout
    // 15 gives 112.
    if (isComposing() && layoutPosition > cursorInLayout)
        inText = std::max(cursorInLayout, layoutPosition - m_preedit.size());
    return m_shown.span.start + inText;
}

int CaptionBox::cursorLayoutPosition() const
{
    const qsizetype cursor = m_editing.cursor() - m_shown.span.start;
    // While composing, the drawn cursor sits at the input method's offset inside the preedit.
    return int(isComposing() ? cursor + m_preeditCursor : cursor);
}

qreal CaptionBox::xOf(qsizetype position) const
{
    return m_layout.lineAt(0).cursorToX(int(layoutPosition(position)));
}

bool CaptionBox::stretchHolds(qsizetype cursor) const
{
    const Span span = m_shown.span;
    // A stale layout, or a cursor outside the stretch, always needs a new one.
    if (!m_shown.laidOut || !span.contains(cursor))
        return false;
    const QTextLine line = m_layout.lineAt(0);
    // Each side of the cursor must run a box's width plus slack past it, or reach that end of the
    // text. The side after is measured from the preedit's end.
    const qreal needed = m_shown.line.width() + stretchSlack;
    const qreal before = line.cursorToX(int(cursor - span.start));
    const qreal after =
        line.naturalTextWidth() -
        line.cursorToX(int(layoutPosition(cursor) + (isComposing() ? m_preedit.size() : 0)));
    return (span.start == 0 || before >= needed) &&
           (span.end == m_editing.text().size() || after >= needed);
}

void CaptionBox::layOut() const
{
    const qsizetype cursor = m_editing.cursor();
    // The line's horizontal room is fixed here; its vertical place is fixed once the text is laid
    // out.
    if (!m_shown.laidOut) {
        QStyleOptionFrame panel;
        initStyleOption(&panel);
        m_shown.contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
        m_shown.line = QRect(m_shown.contents.x() + horizontalMargin, 0,
                             m_shown.contents.width() - 2 * horizontalMargin, 0);
        layOutAround(cursor);
    } else if (!stretchHolds(cursor)) {
        layOutAround(cursor);
    }
    // Scrolling runs on every call, since the cursor may have moved inside a stretch that held.
    scrollToCursor();
}

// Lays out a stretch around the cursor, widened until it reaches past the
// box's width on either side of the cursor or the text's ends there.
void CaptionBox::layOutAround(qsizetype cursor) const
{
    const QString &text = m_editing.text();
    QTextOption option;
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    qsizetype before = firstStretch;
    qsizetype after = firstStretch;
    QString shown;
    for (;;) {
        m_shown.span = spanAround(text, cursor, before, after);
        shown = shownText(QStringView(text).sliced(m_shown.span.start, m_shown.span.size()));
        m_layout.clearLayout();
        m_layout.setText(shown);
        m_layout.setFont(font());
        m_layout.setTextOption(option);
        const int preeditAt = int(cursor - m_shown.span.start);
        // The preedit goes into the layout at the cursor so it is shaped with its neighbours. Its
        // formats are shifted from preedit offsets to layout offsets.
        m_layout.setPreeditArea(isComposing() ? preeditAt : -1, m_preedit);
        QList<QTextLayout::FormatRange> formats = m_preeditFormats;
        for (QTextLayout::FormatRange &range : formats)
            range.start += preeditAt;
        m_layout.setFormats(formats);
        m_layout.beginLayout();
        m_layout.createLine();
        m_layout.endLayout();
        m_shown.laidOut = true;
        // Stops as soon as both sides reach far enough.
        if (stretchHolds(cursor))
            break;
        // Widened on the side that falls short, as far as the widest.
        const QTextLine line = m_layout.lineAt(0);
        const qreal needed = m_shown.line.width() + stretchSlack;
        const qreal cursorX = line.cursorToX(preeditAt);
        const qreal afterX = line.cursorToX(preeditAt + int(m_preedit.size()));
        // A side widens only while it stops short of the text's end, falls short of the needed
        // width and has not yet reached the widest. When neither side may widen, the stretch stays
        // as it is.
        const bool widenBefore =
            m_shown.span.start > 0 && cursorX < needed && before < widestStretch;
        const bool widenAfter = m_shown.span.end < text.size() &&
                                line.naturalTextWidth() - afterX < needed && after < widestStretch;
        if (!widenBefore && !widenAfter)
            break;
        // Growing by four keeps relays few: a side needing 3000 characters is laid out at most
        // four times.
        if (widenBefore)
            before *= 4;
        if (widenAfter)
            after *= 4;
    }

    // Placed as Qt's line edit places its line: centred on the taller of the
    // font's height and the text's, its baseline kept where the font's is.
    const QFontMetrics metrics = fontMetrics();
    const int textHeight =
        std::max(metrics.boundingRect(shown + m_preedit).height(), metrics.height());
    const QRect &contents = m_shown.contents;
    // Example: contents 30 high and text 17 high give a top of y + (30 - 17 + 1) / 2, which is y +
    // 7.
    m_shown.line.setTop(contents.y() + (contents.height() - textHeight + 1) / 2);
    m_shown.line.setHeight(textHeight);
    // Drawing subtracts this difference, keeping the baseline where the font's own ascent puts it.
    m_shown.ascentShift = qRound(m_layout.lineAt(0).ascent()) - metrics.ascent();
}

// The scroll stays as it was unless the cursor would leave the box; a text
// that fits stands at the left, and no room is left after a text's end.
void CaptionBox::scrollToCursor() const
{
    const QTextLine line = m_layout.lineAt(0);
    const Span span = m_shown.span;
    int previous;
    // The previous scroll is rebuilt from the anchor, the character at the left edge and its
    // offset there, so a relaid stretch keeps the same view.
    if (span.contains(m_scrollAnchor))
        previous = qRound(xOf(m_scrollAnchor) - m_scrollAnchorX);
    else if (m_scrollAnchor < span.start)
        previous = std::numeric_limits<int>::min() / 4;
    else
        previous = std::numeric_limits<int>::max() / 4;
    LineScroll scroll;
    scroll.cursorX = qRound(line.cursorToX(cursorLayoutPosition()));
    scroll.naturalWidth = qRound(line.naturalTextWidth());
    scroll.lineWidth = m_shown.line.width();
    scroll.reachesStart = span.start == 0;
    scroll.reachesEnd = span.end == m_editing.text().size();
    m_shown.scroll = scrollFor(scroll, previous);
    // The new anchor is the character now at the left edge, with its offset, so later relayouts
    // and edits keep that character in place.
    m_scrollAnchor = textPosition(line.xToCursor(m_shown.scroll));
    m_scrollAnchorX = xOf(m_scrollAnchor) - m_shown.scroll;
}

QRect CaptionBox::rectAtLayoutPosition(int layoutPosition) const
{
    const QTextLine line = m_layout.lineAt(0);
    const int x = qRound(line.cursorToX(layoutPosition));
    const int cursorWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth);
    // Covers the cursor with 5 pixels to the left and 4 past its width to the right, one pixel
    // below the line.
    const QRect around(x - 5, 0, cursorWidth + 9, qRound(line.height()) + 1);
    // Moves from layout to widget coordinates by the line's origin, less the scroll and the ascent
    // shift, as `paintEvent` does.
    return around.translated(m_shown.line.x() - m_shown.scroll,
                             m_shown.line.y() - m_shown.ascentShift);
}

QRect CaptionBox::cursorRect() const
{
    layOut();
    return rectAtLayoutPosition(cursorLayoutPosition());
}

QRect CaptionBox::characterRect(int position) const
{
    layOut();
    // A character outside the laid-out stretch has no geometry here, so the rect comes back empty.
    if (position < m_shown.span.start || position >= m_shown.span.end)
        return QRect();
    const qreal left = xOf(position);
    // The right edge may lie left of the left one in right-to-left text, hence min and abs. The
    // next character is clamped to the stretch's end.
    const qreal right = xOf(std::min(nextCharacter(m_editing.text(), position), m_shown.span.end));
    const QFontMetrics metrics = fontMetrics();
    return QRect(qRound(std::min(left, right)) + m_shown.line.x() - m_shown.scroll,
                 m_shown.line.y(), qRound(std::abs(right - left)), metrics.height());
}

Span CaptionBox::laidOutSpan() const
{
    layOut();
    return m_shown.span;
}

int CaptionBox::cursorPositionAt(const QPoint &point) const
{
    layOut();
    const int x = point.x() - (m_shown.line.x() - m_shown.scroll);
    // A point over the preedit maps back to the cursor through `textPosition`.
    return int(textPosition(m_layout.lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters)));
}

void CaptionBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A new width changes how far the stretch must reach, so the layout is dropped.
    forgetLayout();
}

void CaptionBox::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
        forgetLayout();
        update();
        break;
    case QEvent::ActivationChange:
        // Repaints on activation only when the palette colours active and inactive windows
        // differently.
        if (!palette().isEqual(QPalette::Active, QPalette::Inactive))
            update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

// ---- Drawing ----

void CaptionBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    layOut();
    // Clipped to the contents, so text scrolled past the frame is not drawn over it.
    painter.setClipRect(m_shown.contents);
    const QPoint topLeft = m_shown.line.topLeft() - QPoint(m_shown.scroll, m_shown.ascentShift);
    const QPalette &colours = palette();
    painter.setPen(colours.text().color());

    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        // The selection is cut to the stretch and mapped to layout positions, so it skips over the
        // preedit.
        const qsizetype start = std::max(m_editing.selectionStart(), m_shown.span.start);
        const qsizetype end = std::min(m_editing.selectionEnd(), m_shown.span.end);
        if (start < end) {
            QTextLayout::FormatRange selected;
            selected.start = int(layoutPosition(start));
            selected.length = int(layoutPosition(end) - selected.start);
            selected.format.setBackground(colours.brush(QPalette::Highlight));
            selected.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(selected);
        }
    }
    m_layout.draw(&painter, topLeft, selections, m_shown.contents);
    // Drawn only while visible, in the blink's on phase, and when the input method has not hidden
    // it.
    if (m_cursorVisible && m_blinkOn && !m_hideCursor)
        m_layout.drawCursor(&painter, topLeft, cursorLayoutPosition(),
                            style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel));
}

void CaptionBox::setCursorVisible(bool visible)
{
    if (m_cursorVisible == visible)
        return;
    m_cursorVisible = visible;
    update();
}

// The cursor shows at once after a key and blinks as the platform says.
void CaptionBox::restartBlinking()
{
    m_blinkTimer.stop();
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // A flash time under 2 ms, 0 included, means no blinking, and the cursor then stays on.
    // Otherwise each half period flips it.
    if (hasFocus() && flashTime >= 2)
        m_blinkTimer.start(flashTime / 2, this);
    m_blinkOn = true;
    update();
}

void CaptionBox::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == m_blinkTimer.timerId()) {
        m_blinkOn = !m_blinkOn;
        // Each tick flips the phase and repaints only the cursor's rect.
        update(cursorRect());
    } else if (event->timerId() == m_tripleClickTimer.timerId()) {
        // Stopped once it fires, so a later press no longer counts as a third click.
        m_tripleClickTimer.stop();
    }
    QWidget::timerEvent(event);
}

// ---- Keys ----

bool CaptionBox::event(QEvent *event)
{
    switch (event->type()) {
    // Accepting a ShortcutOverride makes Qt deliver the key to the box instead of firing a window
    // shortcut bound to it.
    case QEvent::ShortcutOverride: {
        // The keys the box edits with are its own, not the window's.
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers held = key->modifiers();
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Undo) ||
            key->matches(QKeySequence::Redo) || key->matches(QKeySequence::SelectAll) ||
            key->matches(QKeySequence::MoveToNextWord) ||
            key->matches(QKeySequence::MoveToPreviousWord) ||
            key->matches(QKeySequence::MoveToStartOfLine) ||
            key->matches(QKeySequence::MoveToEndOfLine) ||
            key->matches(QKeySequence::MoveToStartOfDocument) ||
            key->matches(QKeySequence::MoveToEndOfDocument) ||
            key->matches(QKeySequence::SelectNextWord) ||
            key->matches(QKeySequence::SelectPreviousWord) ||
            key->matches(QKeySequence::SelectStartOfLine) ||
            key->matches(QKeySequence::SelectEndOfLine) ||
            key->matches(QKeySequence::SelectStartOfBlock) ||
            key->matches(QKeySequence::SelectEndOfBlock) ||
            key->matches(QKeySequence::SelectStartOfDocument) ||
            key->matches(QKeySequence::SelectEndOfDocument) ||
            key->matches(QKeySequence::DeleteCompleteLine)) {
            key->accept();
        } else if (held == Qt::NoModifier || held == Qt::ShiftModifier ||
                   held == Qt::KeypadModifier) {
            // Keys below Key_Escape carry characters, so plain typing is never taken by a
            // shortcut.
            if (key->key() < Qt::Key_Escape)
                key->accept();
            switch (key->key()) {
            case Qt::Key_Delete:
            case Qt::Key_Backspace:
            case Qt::Key_Home:
            case Qt::Key_End:
            case Qt::Key_Left:
            case Qt::Key_Right:
                key->accept();
                break;
            default:
                break;
            }
        }
        break;
    }
    case QEvent::ContextMenu:
        // No menu opens while composing; returning true consumes the event.
        if (isComposing())
            return true;
        break;
    case QEvent::WindowActivate:
        // Deferred to the next event-loop turn so focus has settled before a selection left in an
        // unfocused box is dropped.
        QTimer::singleShot(0, this, [this] {
            if (!hasFocus() && hasSelectedText())
                deselect();
        });
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void CaptionBox::keyPressEvent(QKeyEvent *event)
{
    processKey(event);
    // Only handled keys restart the blink, so the cursor shows at once after them.
    if (event->isAccepted())
        restartBlinking();
}

// The keys of Qt's line edit, in its order of precedence.
void CaptionBox::processKey(QKeyEvent *event)
{
    const QString &text = m_editing.text();
    const qsizetype cursor = m_editing.cursor();
    if (event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return) {
        // Enter commits any preedit and ends the editing, then is ignored so the window still sees
        // it.
        QGuiApplication::inputMethod()->commit();
        QGuiApplication::inputMethod()->hide();
        Q_EMIT editingFinished();
        m_edited = false;
        event->ignore();
        return;
    }
    bool known = true;
    if (event->matches(QKeySequence::Undo)) {
        undo();
    } else if (event->matches(QKeySequence::Redo)) {
        redo();
    } else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
    } else if (event->matches(QKeySequence::Copy)) {
        copy();
    } else if (event->matches(QKeySequence::Paste)) {
        // Ctrl+Shift+Insert pastes the primary selection where the platform has one.
        const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                               event->modifiers() == (Qt::CTRL | Qt::SHIFT) &&
                               event->key() == Qt::Key_Insert;
        pasteFrom(selection ? QClipboard::Selection : QClipboard::Clipboard);
    } else if (event->matches(QKeySequence::Cut)) {
        cut();
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        // Selects to the end, copies it and removes it as one step.
        moveCursor(text.size(), true);
        copy();
        removeSelectionAsStep();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) ||
               event->matches(QKeySequence::MoveToStartOfBlock)) {
        home(false);
    } else if (event->matches(QKeySequence::MoveToEndOfLine) ||
               event->matches(QKeySequence::MoveToEndOfBlock)) {
        end(false);
    } else if (event->matches(QKeySequence::SelectStartOfLine) ||
               event->matches(QKeySequence::SelectStartOfBlock)) {
        home(true);
    } else if (event->matches(QKeySequence::SelectEndOfLine) ||
               event->matches(QKeySequence::SelectEndOfBlock)) {
        end(true);
    } else if (event->matches(QKeySequence::MoveToNextChar)) {
        // A selection collapses to its end; otherwise the cursor steps on.
        moveCursor(hasSelectedText() ? m_editing.selectionEnd() : nextCharacter(text, cursor),
                   false);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        moveCursor(nextCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        moveCursor(hasSelectedText() ? m_editing.selectionStart() : previousCharacter(text, cursor),
                   false);
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        moveCursor(previousCharacter(text, cursor), true);
    } else if (event->matches(QKeySequence::MoveToNextWord)) {
        moveCursor(nextWord(text, cursor), false);
    } else if (event->matches(QKeySequence::MoveToPreviousWord)) {
        moveCursor(previousWord(text, cursor), false);
    } else if (event->matches(QKeySequence::SelectNextWord)) {
        moveCursor(nextWord(text, cursor), true);
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        moveCursor(previousWord(text, cursor), true);
    } else if (event->matches(QKeySequence::Delete)) {
        commitPreedit();
        if (hasSelectedText()) {
            removeSelectionAsStep();
        } else {
            afterEdit(
                m_editing.removeTo(nextCharacter(text, cursor), CaptionBoxEditing::Kind::Delete));
            afterMove();
        }
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        moveCursor(nextWord(text, cursor), true);
        removeSelectionAsStep();
    } else if (event->matches(QKeySequence::DeleteStartOfWord) ||
               (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier))) {
        moveCursor(previousWord(text, cursor), true);
        removeSelectionAsStep();
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        selectAll();
        copy();
        removeSelectionAsStep();
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & Qt::ControlModifier)) {
        commitPreedit();
        if (hasSelectedText()) {
            removeSelectionAsStep();
        } else {
            afterEdit(m_editing.removeTo(previousCodePoint(text, cursor),
                                         CaptionBoxEditing::Kind::Backspace));
            afterMove();
        }
    } else {
        known = false;
    }

    // Keys no branch claimed either type their text or are ignored, so the parent may use them.
    if (!known) {
        if (isAcceptableTyping(*event)) {
            commitPreedit();
            afterEdit(m_editing.insert(event->text(), CaptionBoxEditing::Kind::Typing));
            afterMove();
            event->accept();
        } else {
            event->ignore();
        }
        return;
    }
    // On X11 what is selected is also the primary selection.
    if (QGuiApplication::clipboard()->supportsSelection())
        copyTo(QClipboard::Selection);
    event->accept();
}

// ---- Input methods ----

void CaptionBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Only real input replaces a selection; an event that merely restates the preedit leaves the
    // selection alone.
    const bool gettingInput = !event->commitString().isEmpty() ||
                              event->preeditString() != m_preedit || event->replacementLength() > 0;
    bool changed = false;
    if (gettingInput && hasSelectedText())
        changed = m_editing.removeSelection(CaptionBoxEditing::Kind::Typing);

    const qsizetype size = m_editing.text().size();
    const qsizetype cursor = m_editing.cursor();
    qsizetype after = cursor;
    if (event->replacementStart() <= 0)
        after += event->commitString().size() -
                 std::min(-event->replacementStart(), event->replacementLength());
    // The replaced range is relative to the cursor and clamped into the text. Example: text of 20,
    // cursor 10, start -3 and length 5 replace positions 7 to 12.
    const qsizetype start = std::clamp<qsizetype>(cursor + event->replacementStart(), 0, size);
    const qsizetype length = std::clamp<qsizetype>(event->replacementLength(), 0, size - start);
    if (length > 0 || !event->commitString().isEmpty())
        changed |= m_editing.replace(start, length, event->commitString(),
                                     CaptionBoxEditing::Kind::Typing);
    else
        m_editing.moveCursor(std::clamp<qsizetype>(after, 0, size), false);

    // Selection attributes are absolute text positions, applied after the commit.
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type != QInputMethodEvent::Selection)
            continue;
        const qsizetype end = qsizetype(attribute.start) + attribute.length;
        if (attribute.length)
            m_editing.select(attribute.start, end);
        else
            m_editing.moveCursor(end, false);
    }

    m_preedit = event->preeditString();
    // Without a Cursor attribute, the cursor sits at the preedit's end.
    m_preeditCursor = int(m_preedit.size());
    m_hideCursor = false;
    m_preeditFormats.clear();
    for (const QInputMethodEvent::Attribute &attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            m_preeditCursor = attribute.start;
            // A Cursor attribute of length 0 hides the cursor.
            m_hideCursor = !attribute.length;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format =
                qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            // Formats are kept in preedit offsets; `layOutAround` shifts them to the cursor.
            if (format.isValid())
                m_preeditFormats.append({attribute.start, attribute.length, format});
        }
    }
    forgetLayout();
    // A changed preedit alone is no edit, so it emits no `textChanged` and does not set
    // `m_edited`.
    if (changed) {
        afterEdit(true);
    }
    afterMove();
}

void CaptionBox::commitPreedit()
{
    if (!isComposing())
        return;
    QGuiApplication::inputMethod()->commit();
    // If the input method's commit did not clear the preedit, it is dropped here so no stale text
    // stays drawn.
    if (!isComposing())
        return;
    m_preedit.clear();
    m_preeditCursor = 0;
    m_preeditFormats.clear();
    forgetLayout();
    update();
}

QVariant CaptionBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    return inputMethodQuery(query, QVariant());
}

// An input method is told of the text within some distance of the cursor,
// not of a whole caption of a megabyte; positions count from there.
QVariant CaptionBox::inputMethodQuery(Qt::InputMethodQuery query, QVariant argument) const
{
    const QString &text = m_editing.text();
    const qsizetype cursor = m_editing.cursor();
    // Positions given to the input method count from this window's start, not from the text's.
    const Span around = spanAround(text, cursor, surroundingReach, surroundingReach);
    const QPointF point = argument.toPointF();
    // A point argument asks about the position under it rather than the cursor.
    const qsizetype position = point.isNull() ? cursor : cursorPositionAt(point.toPoint());
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return cursorRect();
    case Qt::ImAnchorRectangle: {
        layOut();
        const qsizetype anchor = m_editing.anchor();
        if (!m_shown.span.contains(anchor) || anchor == cursor)
            return cursorRect();
        return rectAtLayoutPosition(int(layoutPosition(anchor)));
    }
    case Qt::ImFont:
        return font();
    case Qt::ImAbsolutePosition:
        return QVariant(int(position));
    case Qt::ImCursorPosition:
        // Clamped into the surrounding window and made relative to its start.
        return QVariant(int(std::clamp(position, around.start, around.end) - around.start));
    case Qt::ImSurroundingText:
        return QVariant(text.mid(around.start, around.size()));
    case Qt::ImCurrentSelection:
        return QVariant(selectedText());
    case Qt::ImMaximumTextLength:
        return QVariant(std::numeric_limits<int>::max());
    case Qt::ImAnchorPosition:
        return QVariant(
            int(std::clamp(m_editing.anchor(), around.start, around.end) - around.start));
    case Qt::ImReadOnly:
        return false;
    case Qt::ImTextBeforeCursor:
        return QVariant(
            text.mid(around.start, std::clamp(position, around.start, around.end) - around.start));
    case Qt::ImTextAfterCursor: {
        const qsizetype from = std::clamp(position, around.start, around.end);
        return QVariant(text.mid(from, around.end - from));
    }
    default:
        return QWidget::inputMethodQuery(query);
    }
}

// ---- Mouse ----

// A press on the preedit goes to the input method.
bool CaptionBox::sendMouseToInputMethod(QMouseEvent *event)
{
    if (!isComposing())
        return false;
    const int inPreedit = preeditOffsetAt(event->position().toPoint().x());
    // Offsets from 0 to the preedit's length, both ends included, count as on the preedit.
    if (inPreedit < 0 || inPreedit > m_preedit.size())
        return false;
    if (event->type() == QEvent::MouseButtonRelease)
        QGuiApplication::inputMethod()->invokeAction(QInputMethod::Click, inPreedit);
    return true;
}

int CaptionBox::preeditOffsetAt(int x) const
{
    layOut();
    const int inLayout = m_layout.lineAt(0).xToCursor(x - (m_shown.line.x() - m_shown.scroll));
    // The layout position less the cursor's place in the stretch gives the offset into the
    // preedit.
    return inLayout - int(m_editing.cursor() - m_shown.span.start);
}

void CaptionBox::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    m_pressedAt = at;
    if (sendMouseToInputMethod(event))
        return;
    // A right press leaves the cursor and selection as they are for the context menu.
    if (event->button() == Qt::RightButton)
        return;
    // A press soon after a double click, and near its spot, selects everything.
    if (m_tripleClickTimer.isActive() &&
        (at - m_tripleClickAt).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    moveCursor(cursorPositionAt(at), event->modifiers() & Qt::ShiftModifier);
}

void CaptionBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton) {
        const QPoint at = event->position().toPoint();
        // Dragged well below or above the line: to the end or the start.
        const int threshold = QGuiApplication::styleHints()->mouseQuickSelectionThreshold();
        // Dragging vertically past the threshold selects to the text's end below or its start
        // above; a threshold of 0 turns this off.
        if (threshold > 0 && at.y() > m_pressedAt.y() + threshold)
            end(true);
        else if (threshold > 0 && at.y() + threshold < m_pressedAt.y())
            home(true);
        else
            moveCursor(cursorPositionAt(at), true);
    }
    sendMouseToInputMethod(event);
}

void CaptionBox::mouseReleaseEvent(QMouseEvent *event)
{
    if (sendMouseToInputMethod(event))
        return;
    // Releasing the left button publishes the selection as primary; a middle click pastes the
    // primary selection at the cursor.
    if (QGuiApplication::clipboard()->supportsSelection()) {
        if (event->button() == Qt::LeftButton) {
            copyTo(QClipboard::Selection);
        } else if (event->button() == Qt::MiddleButton) {
            // Deselected first so the middle-click paste inserts rather than replacing the
            // selection.
            deselect();
            pasteFrom(QClipboard::Selection);
        }
    }
}

void CaptionBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        sendMouseToInputMethod(event);
        return;
    }
    commitPreedit();
    selectWordAt(cursorPositionAt(event->position().toPoint()));
    // Opens the window in which a third press selects all.
    m_tripleClickTimer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
    m_tripleClickAt = event->position().toPoint();
}

void CaptionBox::selectWordAt(qsizetype position)
{
    const Span word = wordAt(m_editing.text(), position);
    // Two moves leave the anchor at the word's start and the cursor at its end.
    m_editing.moveCursor(word.start, false);
    m_editing.moveCursor(word.end, true);
    afterMove();
}

// ---- Text dropped in ----

// Text dragged over the box shows the cursor where it would go; what is
// not text (a picture, a file) is the window's to take.
void CaptionBox::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void CaptionBox::dragMoveEvent(QDragMoveEvent *event)
{
    const QMimeData *data = event->mimeData();
    // Text offered together with URLs or an image is left to the window.
    if (!data->hasFormat(QStringLiteral("text/plain")) || data->hasUrls() || data->hasImage()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The cursor follows the drag to show where the drop would land.
    moveCursor(cursorPositionAt(event->position().toPoint()), false);
    setCursorVisible(true);
}

void CaptionBox::dragLeaveEvent(QDragLeaveEvent *)
{
    // After a drag leaves, the cursor shows only as focus and selection allow.
    setCursorVisible(hasFocus() && !hasSelectedText());
}

// Dropped text goes in where it was dropped, as an undo step of its own.
void CaptionBox::dropEvent(QDropEvent *event)
{
    const QString dropped = event->mimeData()->text();
    if (dropped.isEmpty() || event->mimeData()->hasUrls()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The drop point wins over the cursor's earlier place, and any selection is dropped rather
    // than replaced.
    moveCursor(cursorPositionAt(event->position().toPoint()), false);
    m_editing.separate();
    afterEdit(m_editing.insert(dropped, CaptionBoxEditing::Kind::Other));
    m_editing.separate();
    afterMove();
}

// ---- Focus ----

void CaptionBox::focusInEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Tabbing or a shortcut into the box selects all, unless a selection is already there.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason) {
        if (!hasSelectedText())
            selectAll();
    }
    restartBlinking();
    QStyleOptionFrame option;
    initStyleOption(&option);
    if ((!hasSelectedText() && !isComposing()) ||
        style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, &option, this))
        setCursorVisible(true);
    updateMicroFocus();
    update();
}

// Leaving the box ends the editing, unless for the box's own menu.
void CaptionBox::focusOutEvent(QFocusEvent *event)
{
    const Qt::FocusReason reason = event->reason();
    // Switching windows or opening a popup keeps the selection.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        deselect();
    setCursorVisible(false);
    m_blinkTimer.stop();
    const QWidget *popup = QApplication::activePopupWidget();
    // `editingFinished` is held back while the box's own menu has focus, and is emitted once per
    // editing run.
    if (reason != Qt::PopupFocusReason || !(popup && popup->parentWidget() == this)) {
        if (m_edited) {
            Q_EMIT editingFinished();
            m_edited = false;
        }
    }
    QWidget::focusOutEvent(event);
}

// ---- The menu ----

void CaptionBox::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = makeContextMenu();
    // Deletes itself on closing, so menus do not pile up as children.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

QMenu *CaptionBox::makeContextMenu()
{
    auto *menu = new QMenu(this);
    const bool selected = hasSelectedText();
    menu->addAction(withKeys(tr("撤销"), QKeySequence::Undo), this, &CaptionBox::undo)
        ->setEnabled(isUndoAvailable());
    menu->addAction(withKeys(tr("重做"), QKeySequence::Redo), this, &CaptionBox::redo)
        ->setEnabled(isRedoAvailable());
    menu->addSeparator();
    menu->addAction(withKeys(tr("剪切"), QKeySequence::Cut), this, &CaptionBox::cut)
        ->setEnabled(selected);
    menu->addAction(withKeys(tr("复制"), QKeySequence::Copy), this, &CaptionBox::copy)
        ->setEnabled(selected);
    menu->addAction(withKeys(tr("粘贴"), QKeySequence::Paste), this, &CaptionBox::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    menu->addAction(tr("删除"), this, &CaptionBox::removeSelectionAsStep)->setEnabled(selected);
    menu->addSeparator();
    menu->addAction(withKeys(tr("全选"), QKeySequence::SelectAll), this, &CaptionBox::selectAll)
        ->setEnabled(!m_editing.text().isEmpty() && !m_editing.allSelected());
    return menu;
}

// ---- Sizes ----

QSize CaptionBox::sizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // The font's height, at least 14 or the small icon size less 2, plus margins.
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * verticalMargin;
    // Room for 17 x's across.
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize CaptionBox::minimumSizeHint() const
{
    ensurePolished();
    const QFontMetrics metrics(font());
    // The larger of the margins and the font's leading is added to the font's height.
    const int height = metrics.height() + std::max(2 * verticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * horizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

// ---- Screen readers ----

void CaptionBox::tellAccessibility(const QString &removed) const
{
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive())
        return;
    const CaptionBoxEditing::Change &change = m_editing.lastChange();
    // The accessibility events take a non-const object; nothing is changed through it.
    auto *self = const_cast<CaptionBox *>(this);
    // A replacement goes out as one update; a pure removal or a pure insertion as its own event.
    if (!removed.isEmpty() && !change.inserted.isEmpty()) {
        QAccessibleTextUpdateEvent updated(self, int(change.position), removed, change.inserted);
        QAccessible::updateAccessibility(&updated);
    } else if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent gone(self, int(change.position), removed);
        QAccessible::updateAccessibility(&gone);
    } else {
        QAccessibleTextInsertEvent inserted(self, int(change.position), change.inserted);
        QAccessible::updateAccessibility(&inserted);
    }
#else
    Q_UNUSED(removed);
#endif
}

void CaptionBox::tellAccessibilityOfCursor() const
{
#if QT_CONFIG(accessibility)
    if (!QAccessible::isActive())
        return;
    auto *self = const_cast<CaptionBox *>(this);
    if (hasSelectedText()) {
        // The cursor is sent along with the selection, so readers know which end moved.
        QAccessibleTextSelectionEvent selection(self, int(m_editing.selectionStart()),
                                                int(m_editing.selectionEnd()));
        selection.setCursorPosition(cursorPosition());
        QAccessible::updateAccessibility(&selection);
    } else {
        QAccessibleTextCursorEvent moved(self, cursorPosition());
        QAccessible::updateAccessibility(&moved);
    }
#endif
}
