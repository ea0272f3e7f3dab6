/*
 * Gives Qt's accessibility layer its own interfaces for three of the program's widgets, chosen by
 * the class name Qt passes to an installed factory. makeAccessible matches "CaptionBox",
 * "SizeSlider" and "CropArea" and wraps the object in the matching interface; for any other class
 * it returns nullptr, so Qt uses its usual interfaces. The interfaces hold no state of their own:
 * each reads and writes the widget it wraps through widget(), cast back to its known type.
 * installAccessibleInterfaces registers the factory once per process, however often it is called.
 */
#include "app/accessibles.h"

#include "app/captionbox.h"
#include "app/croparea.h"

#include <QAccessibleWidget>
#include <QScrollBar>

namespace {

// The caption-size slider: Qt reads a QScrollBar as a scroll bar, which
// says nothing of a size to choose.
class SizeSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    // The Slider role is what makes the scroll bar announced as a slider.
    explicit SizeSliderAccessible(QScrollBar *slider)
        : QAccessibleWidget(slider, QAccessible::Slider)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Answering the value interface with this object lets a screen reader read and set the
        // size as a number; every other request falls back to the widget's own interfaces.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        // The value is read as bare digits: a value of 24 is announced as "24".
        if (t == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return slider()->value(); }
    // A variant that is not a number converts to 0, and QScrollBar clamps whatever it is given
    // into its minimum..maximum range.
    void setCurrentValue(const QVariant &value) override { slider()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    // The smallest step a reader offers is the scroll bar's single step, the amount one arrow key
    // moves it.
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

private:
    // The cast holds because the constructor only takes a QScrollBar.
    QScrollBar *slider() const { return static_cast<QScrollBar *>(widget()); }
};

// The crop frame is moved and sized with the keys while this area has the
// focus; its value says where the frame stands. AT-SPI carries no text
// value, so the description says it too.
class CropAreaAccessible : public QAccessibleWidget
{
public:
    explicit CropAreaAccessible(CropArea *area) : QAccessibleWidget(area, QAccessible::Slider) {}

    QString text(QAccessible::Text t) const override
    {
        // Value and Description give the same frame text.
        if (t == QAccessible::Value || t == QAccessible::Description)
            return area()->frameDescription();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Movable and sizeable tell the reader that the frame can be moved and resized.
        state.movable = true;
        state.sizeable = true;
        return state;
    }

private:
    CropArea *area() const { return static_cast<CropArea *>(widget()); }
};

// The caption box is read and edited as Qt's line edit is: an editable
// text whose value, characters, words and selection a screen reader reads.
class CaptionBoxAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface
{
public:
    explicit CaptionBoxAccessible(CaptionBox *box)
        : QAccessibleWidget(box, QAccessible::EditableText)
    {
        // Registers textChanged as a controlling signal, so objects connected to it are reported
        // in the widget's relations.
        addControllingSignal(QStringLiteral("textChanged(QString)"));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value)
            box()->setText(text);
        else
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    // QAccessibleTextInterface
    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // Only one selection exists, at index 0; any other index, or no selected text, leaves
        // 0..0. Three characters selected from offset 2 give 2..5.
        if (selectionIndex != 0 || !box()->hasSelectedText())
            return;
        *startOffset = box()->selectionStart();
        *endOffset = *startOffset + int(box()->selectedText().size());
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        // The box holds a single selection, so adding one replaces it.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            box()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The length is taken from the end: offsets 1..4 select three characters from 1.
        if (selectionIndex == 0)
            box()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        // A reversed range gives an empty string; mid() cuts a range that runs past the end.
        if (startOffset > endOffset)
            return QString();
        return box()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(box()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect rect = box()->characterRect(offset);
        // Widget coordinates are moved to the screen by the widget's global origin; an empty
        // rectangle is returned as it is.
        return rect.isEmpty() ? rect : rect.translated(box()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        // The point arrives in screen coordinates and is mapped into the box before the cursor
        // position is looked up.
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        // The cursor visits the end first and the start last, so it is left at the start of the
        // substring.
        box()->setCursorPosition(endIndex);
        box()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return QString();
    }

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override
    {
        // Each edit works on a copy of the whole text and sets it back in one call: deleteText(1,
        // 3) on "abcde" sets "ade".
        box()->setText(box()->text().remove(startOffset, endOffset - startOffset));
    }
    void insertText(int offset, const QString &text) override
    {
        // insertText(2, "X") on "abcd" sets "abXcd".
        box()->setText(box()->text().insert(offset, text));
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        box()->setText(box()->text().replace(startOffset, endOffset - startOffset, text));
    }

private:
    CaptionBox *box() const { return static_cast<CaptionBox *>(widget()); }
};

QAccessibleInterface *makeAccessible(const QString &className, QObject *object)
{
    // The static casts rely on the class name matching the object's real class exactly.
    if (className == QLatin1String("CaptionBox"))
        return new CaptionBoxAccessible(static_cast<CaptionBox *>(object));
    if (className == QLatin1String("SizeSlider"))
        return new SizeSliderAccessible(static_cast<QScrollBar *>(object));
    if (className == QLatin1String("CropArea"))
        return new CropAreaAccessible(static_cast<CropArea *>(object));
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    // A function-local static is initialised only once, on the first call, so the factory is never
    // installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(makeAccessible);
        return true;
    }();
    // Q_UNUSED only keeps the compiler from warning that the flag is never read.
    Q_UNUSED(installed);
}
